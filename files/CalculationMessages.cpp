/*
 * Turns the status values of reading and saving into German sentences for the user. For each
 * direction one function gives the bare reason and another puts it after a sentence naming the
 * path. The reasons rely on the fields the status was filled with: `line` and `detail` from the
 * parser, `systemError` from the failed call. Neither switch has a default label, so a compiler
 * can warn when an error value is added without its text.
 */
#include "files/CalculationMessages.h"

#include "util/SaveFailureReason.h"
#include "util/SystemErrorReason.h"

namespace {

// German quotation marks around a name taken from the file.
std::string Quoted(const std::string& text) { return "\xE2\x80\x9E" + text + "\xE2\x80\x9C"; }

}  // namespace

// Many of the texts begin with "Sie", meaning the file, so they read rightly only after a sentence
// that names it, as in OpenFailureMessage.
std::string OpenFailureReason(const CalculationStatus& status) {
    switch (status.error) {
    case CalculationError::None: return {};
    case CalculationError::NotFound: return "Die Datei existiert nicht.";
    case CalculationError::NoPermission: return "Sie haben keine Leseberechtigung für diese Datei.";
    case CalculationError::Folder: return "Das ist ein Ordner, keine Datei.";
    case CalculationError::NotRegularFile: return "Das ist keine gewöhnliche Datei, sondern ein Gerät oder eine Pipe.";
    // The 1 MB is written out here and has to follow kMaxCalculationBytes by hand.
    case CalculationError::TooLarge:
        return "Sie ist größer als 1 MB; eine Berechnung ist nur wenige hundert Bytes groß.";
    case CalculationError::ReadFailed:
        return "Sie konnte nicht gelesen werden. " + SystemErrorReason(status.systemError);
    case CalculationError::Empty: return "Sie ist leer.";
    case CalculationError::Binary: return "Sie enthält keinen Text, sondern Binärdaten.";
    case CalculationError::NotCalculation:
        return "Sie ist keine Quorvex-Berechnung: Sie beginnt nicht mit dem Abschnitt [Quorvex] und der Angabe "
               "format=quorvex-berechnung.";
    case CalculationError::NoVersion: return "Die Angabe " + Quoted("version") + " fehlt.";
    case CalculationError::BadVersion:
        return "Die Angabe " + Quoted("version=" + status.detail) + " ist keine gültige Versionsnummer.";
    // The file's version is quoted as written, shortened if it is long; the other number comes
    // from the constant.
    case CalculationError::NewerVersion:
        return "Sie wurde von einer neueren Version von Quorvex gespeichert (Dateiformat " + status.detail +
               "); diese Version liest Dateiformat " + std::to_string(kCalculationVersion) +
               ". Bitte installieren Sie die neue Version von Quorvex.";
    case CalculationError::BadLine:
        return "Zeile " + std::to_string(status.line) +
               " ist weder ein Abschnitt in eckigen Klammern noch ein Eintrag der Form Name=Wert.";
    case CalculationError::DuplicateKey:
        return "Der Eintrag " + Quoted(status.detail) + " steht mehr als einmal darin (noch einmal in Zeile " +
               std::to_string(status.line) + ").";
    case CalculationError::MissingKey: return "Sie ist unvollständig: Der Eintrag " + Quoted(status.detail) + " fehlt.";
    case CalculationError::CutOff:
        return "Sie ist unvollständig: Ihre letzte Zeile (" + std::to_string(status.line) +
               ") bricht ohne Zeilenende ab.";
    case CalculationError::LineBreakInValue:
        return "Der Eintrag " + Quoted(status.detail) + " in Zeile " + std::to_string(status.line) +
               " enthält einen Zeilenumbruch; sein Eingabefeld fasst nur eine Zeile.";
    // 32.767 is kMaxFieldValueUnits written out; the two have to change together.
    case CalculationError::ValueTooLong:
        return "Der Eintrag " + Quoted(status.detail) + " in Zeile " + std::to_string(status.line) +
               " ist länger als 32.767 Zeichen; mehr fasst sein Eingabefeld nicht.";
    // `detail` is a whole sentence that already names line and key, so `line` is not added.
    case CalculationError::BadFixedCost: return "Die Aufstellung der Fixkosten ist beschädigt: " + status.detail;
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return {};
}

std::string OpenFailureMessage(const std::string& path, const CalculationStatus& status) {
    return "Die Datei\n\n'" + path + "'\n\nkann nicht als Berechnung geöffnet werden. " + OpenFailureReason(status);
}

std::string SaveFailureReasonOf(const SaveStatus& status) {
    switch (status.error) {
    case SaveError::None: return {};
    case SaveError::ReadOnlyFile: return "Die Datei ist schreibgeschützt.";
    case SaveError::NotRegularFile:
        return "Unter diesem Namen gibt es bereits etwas anderes als eine Datei (ein Gerät oder eine Pipe).";
    // A folder under the chosen name comes here too, as EISDIR.
    case SaveError::System: return SaveFailureReason(status.systemError).str();
    }
    return {};
}

std::string SaveFailureMessage(const std::string& path, const SaveStatus& status) {
    std::string message =
        "Die Datei\n\n'" + path + "'\n\nkonnte nicht gespeichert werden. " + SaveFailureReasonOf(status);
    // Set only where WriteCalculationFile found a regular file; a folder or device in the way gets
    // no such sentence.
    if (status.olderFile) message += "\n\nEine ältere Datei dieses Namens ist unverändert.";
    return message;
}
