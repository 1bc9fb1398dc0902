/*
 * Turns a calculation into the text of its file and back. Both directions walk the same table of
 * body keys, so a field added there is written, read and required at once. Parsing goes in stages:
 * the raw bytes are checked and converted to UTF-8, the header is judged alone, then one pass over
 * the lines fills a local calculation, and completeness is checked last. Entries it does not know
 * travel as raw text from the parser through the calculation to the writer, which never escapes
 * them.
 */
#include "files/CalculationFormat.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "files/FixedCostSection.h"
#include "platform/core/AnsiText.h"
#include "platform/core/IniFile.h"

namespace ini = platform::ini;

namespace {

constexpr std::string_view kHeaderSection = "Quorvex";
constexpr std::string_view kBodySection = "Berechnung";
constexpr std::string_view kFormatKey = "format";
constexpr std::string_view kFormatName = "quorvex-berechnung";
constexpr std::string_view kVersionKey = "version";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The body's keys in the order they are written.
struct BodyKey {
    std::string_view key;
    // The member the key stands for, so that writer and parser reach it by calculation.*field
    // without a case for each key.
    std::string Calculation::*field;
    bool input;  // shown in a one-line field
};
constexpr std::array<BodyKey, 8> kBodyKeys{{
    {"name", &Calculation::name, false},
    {"notiz", &Calculation::note, false},
    {"preis", &Calculation::price, true},
    {"kosten", &Calculation::cost, true},
    {"fixkosten", &Calculation::fixedCosts, true},
    {"preisaenderung", &Calculation::priceChange, true},
    {"planmenge", &Calculation::planQuantity, true},
    {"zielgewinn", &Calculation::targetProfit, true},
}};

// Counts the tab as a control character; EscapeValue, which leaves tabs alone, has to except it
// itself.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Text has no NUL and no control characters but tab, line feed and carriage return.
bool LooksLikeText(std::string_view bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

// Characters outside the basic plane take two units, as in the field.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The lines are views into `text`, which has to outlive them. "a\nb\n" and "a\nb" both give
    // two lines, so whether the last one is complete has to be asked of the text itself.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<int> ParseVersion(std::string_view text) {
    // Nine digits at most, as 999999999 still fits an int and the sum below cannot overflow.
    // Leading zeros are accepted: "01" gives 1.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string_view TrimmedValue(std::string_view value) {
    const size_t first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// A version as written goes into a message: a few characters, never a split one.
std::string Shortened(std::string_view text) {
    constexpr size_t kMost = 16;
    if (text.size() <= kMost) return std::string(text);
    // If byte 16 continues a character, the cut moves back to that character's first byte and
    // drops it whole: a two-byte letter at bytes 15 and 16 gives a cut at 15.
    size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

// A section is named as it was first written, whatever case a later header
// of the same section uses.
std::string SpellingOf(std::string_view name, std::vector<std::string>& spellings) {
    // The list grows with each new name, so all entries of one section carry the same spelling and
    // can later be compared with ==.
    for (const std::string& known : spellings)
        if (ini::NamesEqual(known, name)) return known;
    spellings.emplace_back(name);
    return spellings.back();
}

CalculationStatus Fail(CalculationError error, int line = 0, std::string detail = {}) {
    return {error, line, std::move(detail), 0};
}

// The header decides whether the rest is read at all: a file of a newer
// version may be laid out in ways this one cannot judge.
CalculationStatus CheckHeader(const std::vector<std::string_view>& lines) {
    size_t i = 0;
    while (i < lines.size()) {
        const ini::LineKind kind = ini::Classify(lines[i]).kind;
        if (kind != ini::LineKind::Blank && kind != ini::LineKind::Comment) break;
        ++i;
    }
    if (i == lines.size()) return Fail(CalculationError::NotCalculation);
    const ini::Line first = ini::Classify(lines[i]);
    if (first.kind != ini::LineKind::Section || !ini::NamesEqual(first.name, kHeaderSection))
        return Fail(CalculationError::NotCalculation);
    std::optional<std::string_view> format;
    std::optional<std::string_view> version;
    // Only the first section is searched. Garbled lines and repeated keys are passed over here,
    // the first value counting, as ParseCalculation reports them later with their line.
    for (++i; i < lines.size(); ++i) {
        const ini::Line line = ini::Classify(lines[i]);
        if (line.kind == ini::LineKind::Section) break;
        if (line.kind != ini::LineKind::Entry) continue;
        if (ini::NamesEqual(line.name, kFormatKey) && !format) format = TrimmedValue(line.value);
        if (ini::NamesEqual(line.name, kVersionKey) && !version) version = TrimmedValue(line.value);
    }
    if (!format || !ini::NamesEqual(*format, kFormatName)) return Fail(CalculationError::NotCalculation);
    if (!version) return Fail(CalculationError::NoVersion);
    const std::optional<int> number = ParseVersion(*version);
    // "0", "1.2" or ten digits are a bad version, while "2" is a newer one as long as
    // kCalculationVersion is 1.
    if (!number || *number < 1) return Fail(CalculationError::BadVersion, 0, Shortened(*version));
    if (*number > kCalculationVersion) return Fail(CalculationError::NewerVersion, 0, Shortened(*version));
    return {};
}

}  // namespace

size_t Utf16Units(std::string_view utf8) {
    size_t units = 0;
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // Only the first byte of a character counts: from 0xF0 up it opens a four-byte one, which
        // takes a surrogate pair. "aü" is three bytes and two units.
        if ((u & 0xC0) != 0x80) units += u >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string EscapeValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Doubled so that a typed backslash followed by n does not come back as a line break.
        if (c == '\\') escaped += "\\\\";
        else if (c == '\n') escaped += "\\n";
        else if (c == '\r') escaped += "\\r";
        else if (IsControl(u) && c != '\t') {
            // Two digits always, as UnescapeValue expects: 0x1B becomes "\x1B".
            escaped += "\\x";
            escaped += kHex[u >> 4];
            escaped += kHex[u & 0x0F];
        } else escaped += c;
    }
    return escaped;
}

std::string UnescapeValue(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
        if (c != '\\' || i + 1 == raw.size()) {
            text += c;
        } else if (next == '\\') {
            text += '\\';
            ++i;
        } else if (next == 'n') {
            text += '\n';
            ++i;
        } else if (next == 'r') {
            text += '\r';
            ++i;
        } else if (next == 'x' && i + 3 < raw.size() && HexDigit(raw[i + 2]) >= 0 && HexDigit(raw[i + 3]) >= 0 &&
                   IsControl(static_cast<unsigned char>(HexDigit(raw[i + 2]) * 16 + HexDigit(raw[i + 3])))) {
            // Reached only for codes of control characters: "\x1B" becomes one character, while
            // "\x41" stays the four it was.
            text += static_cast<char>(HexDigit(raw[i + 2]) * 16 + HexDigit(raw[i + 3]));
            i += 3;
        } else {
            // A backslash before anything else is an ordinary character, as a
            // person mending the file by hand would expect of "C:\Preise".
            text += c;
        }
    }
    return text;
}

std::string NameAsField(std::string_view name) {
    std::string shown;
    size_t units = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto u = static_cast<unsigned char>(name[i]);
        // The limit is tested at a character's first byte, before anything of it is copied, so
        // none is split: after 32766 units a two-unit character is left out whole.
        if ((u & 0xC0) != 0x80) {
            units += u >= 0xF0 ? 2 : 1;
            if (units > kMaxFieldValueUnits) break;
        }
        shown += IsControl(u) ? ' ' : name[i];
    }
    return shown;
}

std::string CalculationText(const Calculation& calculation) {
    std::string text = "; Quorvex-Berechnung\n";
    text += "[" + std::string(kHeaderSection) + "]\n";
    text += std::string(kFormatKey) + "=" + std::string(kFormatName) + "\n";
    text += std::string(kVersionKey) + "=" + std::to_string(kCalculationVersion) + "\n";
    // Raw values go out as they came; escaping them again would double their backslashes with each
    // save.
    auto keptOf = [&](std::string_view section) {
        for (const KeptEntry& entry : calculation.unknown)
            if (ini::NamesEqual(entry.section, section)) text += entry.key + "=" + entry.rawValue + "\n";
    };
    keptOf(kHeaderSection);
    text += "\n[" + std::string(kBodySection) + "]\n";
    for (const BodyKey& body : kBodyKeys)
        text += std::string(body.key) + "=" + EscapeValue(calculation.*body.field) + "\n";
    keptOf(kBodySection);
    // Without a breakdown, kept keys of this section are written by the loop below, under a header
    // of their own.
    if (calculation.breakdown) {
        text += "\n[" + std::string(kFixedCostSection) + "]\n";
        for (const auto& [key, value] : FixedCostEntries(*calculation.breakdown))
            text.append(key).append("=").append(value).append("\n");
        keptOf(kFixedCostSection);
    }
    // Sections of their own, in the order their entries came.
    const std::string* open = nullptr;
    for (const KeptEntry& entry : calculation.unknown) {
        if (ini::NamesEqual(entry.section, kHeaderSection) || ini::NamesEqual(entry.section, kBodySection)) continue;
        if (calculation.breakdown && ini::NamesEqual(entry.section, kFixedCostSection)) continue;
        // A new header whenever the section changes. Entries of A, B and A again give [A] twice,
        // which the parser accepts and joins under one name.
        if (!open || *open != entry.section) text += "\n[" + entry.section + "]\n";
        open = &entry.section;
        text += entry.key + "=" + entry.rawValue + "\n";
    }
    return text;
}

CalculationStatus ParseCalculation(std::string_view bytes, Calculation& calculation) {
    if (bytes.empty()) return Fail(CalculationError::Empty);
    if (!LooksLikeText(bytes)) return Fail(CalculationError::Binary);
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    const std::string converted = platform::AnsiToUtf8(bytes);
    const std::string_view text = converted;
    const std::vector<std::string_view> lines = SplitLines(text);

    // Judged before the pass over the lines, so that a newer file is reported as newer and not as
    // a bad line.
    if (CalculationStatus header = CheckHeader(lines); !header.ok()) return header;

    // Filled in place of `calculation`, which stays as it was on every failing return.
    Calculation read;
    std::array<bool, kBodyKeys.size()> found{};
    bool formatSeen = false;
    bool versionSeen = false;
    // Seeded with the known names, so that [QUORVEX] or [berechnung] takes the spelling of the
    // constants, on which the == in `rank` relies.
    std::vector<std::string> spellings = {std::string(kHeaderSection), std::string(kBodySection),
                                          std::string(kFixedCostSection)};
    std::vector<SectionEntry> fixedCostEntries;
    // Never empty when an entry arrives, as CheckHeader lets only blank lines and comments stand
    // before the first section.
    std::string section;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const ini::Line line = ini::Classify(lines[i]);
        switch (line.kind) {
        case ini::LineKind::Blank:
        case ini::LineKind::Comment: continue;
        case ini::LineKind::Garbage: return Fail(CalculationError::BadLine, number);
        case ini::LineKind::Section: section = SpellingOf(line.name, spellings); continue;
        case ini::LineKind::Entry: break;
        }
        if (ini::NamesEqual(section, kHeaderSection)) {
            // CheckHeader has judged both values; here only a second occurrence matters. Other
            // keys of the section fall through to the kept ones.
            bool* seen = ini::NamesEqual(line.name, kFormatKey)    ? &formatSeen
                         : ini::NamesEqual(line.name, kVersionKey) ? &versionSeen
                                                                   : nullptr;
            if (seen) {
                if (*seen) return Fail(CalculationError::DuplicateKey, number, std::string(line.name));
                *seen = true;
                continue;
            }
        } else if (ini::NamesEqual(section, kBodySection)) {
            size_t k = 0;
            while (k < kBodyKeys.size() && !ini::NamesEqual(line.name, kBodyKeys[k].key)) ++k;
            if (k < kBodyKeys.size()) {
                if (found[k]) return Fail(CalculationError::DuplicateKey, number, std::string(kBodyKeys[k].key));
                found[k] = true;
                // Unescaped before the checks: an escaped line break shows only now, and the
                // length counts what the field would hold.
                std::string value = UnescapeValue(line.value);
                if (kBodyKeys[k].input && value.find_first_of("\r\n") != std::string::npos)
                    return Fail(CalculationError::LineBreakInValue, number, std::string(kBodyKeys[k].key));
                if (kBodyKeys[k].input && Utf16Units(value) > kMaxFieldValueUnits)
                    return Fail(CalculationError::ValueTooLong, number, std::string(kBodyKeys[k].key));
                read.*kBodyKeys[k].field = std::move(value);
                continue;
            }
        } else if (ini::NamesEqual(section, kFixedCostSection)) {
            // Collected with their line numbers and read after the loop, as one cost line is
            // spread over several entries.
            fixedCostEntries.push_back({number, std::string(line.name), std::string(line.value)});
            continue;
        }
        read.unknown.push_back({section, std::string(line.name), std::string(line.value)});
    }
    // Asked before the missing keys, because a file cut short may lack some as well, and the cut
    // is the nearer cause.
    if (text.empty() || text.back() != '\n') return Fail(CalculationError::CutOff, static_cast<int>(lines.size()));
    for (size_t k = 0; k < kBodyKeys.size(); ++k)
        if (!found[k]) return Fail(CalculationError::MissingKey, 0, std::string(kBodyKeys[k].key));
    if (!fixedCostEntries.empty()) {
        FixedCostBreakdown breakdown;
        // ReadFixedCostEntries appends the keys it does not know. If all 3 of 3 entries were
        // appended, no breakdown is set; with 2 of 3 it is.
        const size_t unknownBefore = read.unknown.size();
        const FixedCostSectionError error = ReadFixedCostEntries(fixedCostEntries, breakdown, read.unknown);
        if (!error.ok()) return Fail(CalculationError::BadFixedCost, error.line, error.reason);
        // A section of nothing but keys of a later version holds no breakdown.
        if (read.unknown.size() - unknownBefore < fixedCostEntries.size()) read.breakdown = std::move(breakdown);
    }
    // The order they are written in: the header's, the body's, then the rest.
    auto rank = [](const KeptEntry& e) {
        return e.section == kHeaderSection ? 0 : e.section == kBodySection ? 1 : e.section == kFixedCostSection ? 2 : 3;
    };
    // Stable, so that entries of one section keep their order in the file.
    std::stable_sort(read.unknown.begin(), read.unknown.end(),
                     [&](const KeptEntry& a, const KeptEntry& b) { return rank(a) < rank(b); });
    calculation = std::move(read);
    return {};
}
