// The addresses and texts the program shows that are ours to choose. Every
// one of them lives here, so a rebranding touches this file only.
#pragma once

namespace settings {

// The program's name towards the desktop, the reverse of the homepage's domain:
// the desktop entry and the software centre's entry are named after it, and
// windows carry it so that docks group them under the launcher.
inline constexpr const wchar_t* kApplicationId = L"example.wendrabek.quorvex";

// The firm the program was made for: homepage link and the banner's default target.
inline constexpr const char* kHomepageUrl = "https://www.wendrabek.example/";
inline constexpr const char* kHomepageToolTip = "Wendrabek's Homepage";

// The partner comparison site (its link is hidden in the window).
inline constexpr const char* kPartnerHost = "Vergleichsportal.example";
inline constexpr const char* kPartnerUrl = "https://www.vergleichsportal.example/";
inline constexpr const char* kPartnerToolTip = "vergleichsportal.example";

// The developer.
inline constexpr const char* kDeveloperHost = "valdrin.example";
inline constexpr const char* kDeveloperUrl = "https://valdrin.example/";
inline constexpr const char* kDeveloperToolTip = "Valdrin Gmbh";
inline constexpr const char* kDeveloperCompany = "Valdrin Gmbh";
inline constexpr const char* kCreditLine = "Programmierung und Gestaltung:";

inline constexpr const char* kRightsNotice = "Copyright (C) 2026 Valdrin Gmbh";
inline constexpr const char* kProgrammerCredit = "Programmierung: Valdrin Gmbh, valdrin.example";

}  // namespace settings
