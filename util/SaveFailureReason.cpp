/*
 * Words common save errors in terms of the target folder and passes other values on to
 * SystemErrorReason.
 */
#include "util/SaveFailureReason.h"

#include <cerrno>

#include "util/SystemErrorReason.h"

CString SaveFailureReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "Sie haben keine Schreibberechtigung für diesen Ordner.";
    case ENOENT:
    case ENOTDIR: return "Der Ordner existiert nicht.";
    case EISDIR: return "Unter diesem Namen gibt es bereits einen Ordner.";
    // Needs its own case: SystemErrorReason would report an error number 0.
    case 0: return "Die Datei konnte nicht vollständig geschrieben werden.";
    default: return CString(SystemErrorReason(error));
    }
}
