/*
 * Maps errno values to fixed sentences; codes that mean the same to the user share one by falling
 * through. Codes that a platform may lack stand in #ifdef, placed so that the switch stays whole
 * without them. Whatever is not listed reaches the default, so the text is never empty.
 */
#include "util/SystemErrorReason.h"

#include <cerrno>

std::string SystemErrorReason(int error) {
    switch (error) {
    case ENOENT: return "Die Datei oder ihr Ordner existiert nicht.";
    case ENOTDIR: return "Ein Teil des Pfads ist kein Ordner.";
    case EACCES:
    case EPERM: return "Die Berechtigung dafür fehlt.";
    case EISDIR: return "Unter diesem Namen steht ein Ordner.";
    case ELOOP: return "Der Pfad führt über zu viele symbolische Verknüpfungen, wohl im Kreis.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
#ifdef EDQUOT  // no disk quotas on Windows
    // Falls through to ENOSPC: a used-up quota looks like a full disk to the user.
    case EDQUOT:
#endif
    case ENOSPC: return "Auf dem Datenträger ist nicht genug Platz.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case EIO: return "Der Datenträger meldet einen Lese- oder Schreibfehler.";
    case EMFILE:
    case ENFILE: return "Es sind zu viele Dateien zugleich geöffnet.";
    case ENOMEM: return "Es ist nicht genug Arbeitsspeicher frei.";
    case EBUSY:
    case ETXTBSY: return "Die Datei wird gerade von einem anderen Programm benutzt.";
    // EWOULDBLOCK has the same value on Linux, where a case of its own would be a duplicate label.
    case EAGAIN: return "Die Datei ist gerade gesperrt; bitte versuchen Sie es noch einmal.";
    case EINTR: return "Der Vorgang wurde unterbrochen; bitte versuchen Sie es noch einmal.";
    case EFBIG:
    case EOVERFLOW: return "Die Datei ist zu groß.";
    // A rename gives this when source and target lie on different file systems.
    case EXDEV: return "Die Datei lässt sich nicht über die Grenze eines Datenträgers hinweg ersetzen.";
    case EEXIST: return "Unter diesem Namen ist inzwischen etwas anderes entstanden.";
    case EINVAL:
    case EILSEQ: return "Der Datenträger nimmt diesen Dateinamen nicht an.";
    case ENXIO:
    case ENODEV: return "Das Gerät ist nicht erreichbar.";
#ifdef ESTALE  // these three are POSIX's, not Windows'
    // A stale network file handle joins the lost connections below, since a file on a network
    // drive can fail with socket errors too.
    case ESTALE:
#endif
    case ENOTCONN:
    case ETIMEDOUT:
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED: return "Die Verbindung zum Netzlaufwerk ist unterbrochen.";
    case ENOLCK: return "Die Datei lässt sich nicht sperren.";
    case EMLINK: return "Der Ordner nimmt keine weiteren Einträge auf.";
    case ENOSYS:
    // On Linux ENOTSUP equals EOPNOTSUPP, so it lands here as well.
    case EOPNOTSUPP: return "Der Datenträger kann das nicht.";
#ifdef EUCLEAN
    case EUCLEAN: return "Das Dateisystem ist beschädigt.";
#endif
    case ECANCELED: return "Der Vorgang wurde abgebrochen.";
    // An unlisted 9999 ends in "Fehler Nr. 9999.", which keeps the error identifiable.
    default: return "Das System meldet den Fehler Nr. " + std::to_string(error) + ".";
    }
}
