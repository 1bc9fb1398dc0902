#include "util/SaveFailureReason.h"

#include <cerrno>
#include <cstring>

CString SaveFailureReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "Auf dem Datenträger ist nicht genug Platz.";
    case EACCES:
    case EPERM: return "Sie haben keine Schreibberechtigung für diesen Ordner.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case ENOENT:
    case ENOTDIR: return "Der Ordner existiert nicht.";
    case EISDIR: return "Unter diesem Namen gibt es bereits einen Ordner.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
    case 0: return "Die Datei konnte nicht vollständig geschrieben werden.";
    default: return CString("Das System meldet: ") + std::strerror(error) + ".";
    }
}
