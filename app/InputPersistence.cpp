/*
 * Copies the four input fields to and from the application's profile. Both directions walk the
 * same table from Bindings, so a key cannot belong to different fields when saving and restoring.
 * Without an application object neither does anything.
 */
#include "app/InputPersistence.h"

#include <array>

#include "platform/user/shell/CWinApp.h"

namespace {

constexpr const char* kSection = "MAIN";

// Pairs a profile key with its field; the field is not owned and may be null.
struct Binding {
    const char* key;
    CWnd* field;
};

// Restore and save both run in this order: cost, price, fixed costs, price change.
std::array<Binding, 4> Bindings(const InputFields& fields) {
    return {{{"kosten", fields.cost},
             {"preis", fields.price},
             {"fixkosten", fields.fixedCosts},
             {"preisaenderung", fields.priceChange}}};
}

}  // namespace

void RestoreInputs(const InputFields& fields) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    for (const Binding& binding : Bindings(fields))
        if (binding.field) binding.field->SetWindowText(app->GetProfileString(kSection, binding.key, ""));
}

void SaveInputs(const InputFields& fields) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    for (const Binding& binding : Bindings(fields)) {
        // Fresh in each round, so a null field stores an empty text and not the previous field's.
        CString text;
        if (binding.field) binding.field->GetWindowText(text);
        app->WriteProfileString(kSection, binding.key, text);
    }
}
