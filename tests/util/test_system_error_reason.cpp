// Reasons from the system reach the user in German, never in the C library's English.
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "util/SaveFailureReason.h"
#include "util/SystemErrorReason.h"

namespace {

// Numbers without a sentence of their own, here 0 and 4711, fall back to a general one that names
// the number.
TEST(SystemErrorReason, NamesTheCommonFailuresInGerman) {
    struct Case {
        int error;
        const char* expected;
    };
    const Case cases[] = {
        {ELOOP, "Der Pfad führt über zu viele symbolische Verknüpfungen, wohl im Kreis."},
        {ENAMETOOLONG, "Der Dateiname ist zu lang."},
        {EIO, "Der Datenträger meldet einen Lese- oder Schreibfehler."},
        {EDQUOT, "Auf dem Datenträger ist nicht genug Platz."},
        {EMFILE, "Es sind zu viele Dateien zugleich geöffnet."},
        {ESTALE, "Die Verbindung zum Netzlaufwerk ist unterbrochen."},
        {EILSEQ, "Der Datenträger nimmt diesen Dateinamen nicht an."},
        {0, "Das System meldet den Fehler Nr. 0."},
        {4711, "Das System meldet den Fehler Nr. 4711."},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemErrorReason(c.error), c.expected) << c.error;
}

// Every error the system knows: a German sentence, never the English text.
TEST(SystemErrorReason, NoErrorNumberShowsTheSystemsEnglishText) {
    for (int error = 1; error < 134; ++error) {
        // Copied at once, because strerror may reuse its buffer on the next call.
        const std::string english = std::strerror(error);
        // Both functions are held to the same rule; the list keeps its own copies of the texts, so
        // the temporary behind str() may go.
        for (const std::string& reason : {SystemErrorReason(error), SaveFailureReason(error).str()}) {
            EXPECT_EQ(reason.find(english), std::string::npos) << error << ": " << reason;
            // An ASSERT, since back() on an empty string is undefined.
            ASSERT_FALSE(reason.empty()) << error;
            EXPECT_EQ(reason.back(), '.') << error << ": " << reason;
        }
    }
}

// EACCES and ENOENT are worded for the folder being saved to, while ELOOP keeps the sentence
// SystemErrorReason gives. Zero, where no error number is known, speaks of an incomplete write and
// not of "Fehler Nr. 0".
TEST(SaveFailureReason, SpeaksOfTheFolderWhereASaveNeedsIt) {
    EXPECT_EQ(SaveFailureReason(EACCES).str(), "Sie haben keine Schreibberechtigung für diesen Ordner.");
    EXPECT_EQ(SaveFailureReason(ENOENT).str(), "Der Ordner existiert nicht.");
    EXPECT_EQ(SaveFailureReason(ELOOP).str(), "Der Pfad führt über zu viele symbolische Verknüpfungen, wohl im Kreis.");
    EXPECT_EQ(SaveFailureReason(0).str(), "Die Datei konnte nicht vollständig geschrieben werden.");
}

}  // namespace
