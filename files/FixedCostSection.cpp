/*
 * Translates a fixed-cost breakdown into the keys of its section and back. Each cost line is
 * spread over three entries whose keys join the group's key, a number and a field, as in
 * "betrieb1.name". Reading takes a key apart, gathers the fields of one line by group and number,
 * and appends keys it cannot place to the caller's kept entries. The numbers serve the file alone:
 * they order the lines when read and are counted anew when written.
 */
#include "files/FixedCostSection.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "files/CalculationFormat.h"
#include "platform/core/IniFile.h"

namespace ini = platform::ini;

namespace {

constexpr std::string_view kWorkingDaysKey = "arbeitstage";
constexpr std::string_view kNameField = "name";
constexpr std::string_view kAmountField = "betrag";
constexpr std::string_view kPeriodField = "zeitraum";
constexpr std::string_view kMonthly = "monatlich";
constexpr std::string_view kYearly = "jährlich";
// As a person mending the file without umlauts would write it.
constexpr std::string_view kYearlyPlain = "jaehrlich";

// How much of a wrong value a message repeats.
constexpr size_t kQuotedMost = 40;

std::string Quoted(std::string_view text) { return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C"; }

// `number` is a view into the key given to SplitLineKey, while `field` is one of the constants
// above, whatever case the key used. So fields compare with == and may outlive the entry.
struct LineKey {
    CostGroup group;
    std::string_view number;
    std::string_view field;
};

// "betrieb12.betrag" into its parts; none when the key is not a line's.
std::optional<LineKey> SplitLineKey(std::string_view key) {
    for (const CostGroupInfo& info : kCostGroups) {
        const std::string_view prefix = info.fileKey;
        if (key.size() <= prefix.size() || !ini::NamesEqual(key.substr(0, prefix.size()), prefix)) continue;
        // "betrieb12.betrag" leaves "12.betrag" after the prefix, with the dot at 2, so the number
        // is "12" and the field "betrag".
        const std::string_view rest = key.substr(prefix.size());
        const size_t dot = rest.find('.');
        // "betrieb.name" has no number, so it is no line's key and ends among the kept entries
        // rather than as an error.
        if (dot == std::string_view::npos || dot == 0) continue;
        const std::string_view number = rest.substr(0, dot);
        if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        const std::string_view field = rest.substr(dot + 1);
        for (const std::string_view known : {kNameField, kAmountField, kPeriodField})
            if (ini::NamesEqual(field, known)) return LineKey{info.group, number, known};
    }
    return std::nullopt;
}

std::optional<int> LineNumber(std::string_view digits) {
    int value = 0;
    // Checked before converting, whose result is not looked at: three digits cannot overflow.
    // "007" gives 7, "0007" is refused for its length.
    if (digits.size() > 3) return std::nullopt;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value < 1 || value > static_cast<int>(kMaxLinesPerGroup)) return std::nullopt;
    return value;
}

std::optional<CostPeriod> PeriodOf(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (ini::NamesEqual(text, kMonthly)) return CostPeriod::Month;
    // "Jährlich" too: the umlaut's case is not folded by the name comparison.
    if (ini::NamesEqual(text, kYearly) || ini::NamesEqual(text, kYearlyPlain) || text == "Jährlich")
        return CostPeriod::Year;
    return std::nullopt;
}

// Counts the bytes that begin a UTF-8 character: "Müller" has seven bytes and six characters.
size_t CharacterCount(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The reason holds line and key already, as the message shows it unchanged.
FixedCostSectionError Damaged(const SectionEntry& entry, std::string reason) {
    return {entry.line, "Zeile " + std::to_string(entry.line) + " (" + Quoted(entry.key) + "): " + std::move(reason)};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> FixedCostEntries(const FixedCostBreakdown& breakdown) {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back(kWorkingDaysKey, EscapeValue(breakdown.workingDays));
    // One counter per group, so each group's lines run from 1 without gaps: lines read as 2 and 5
    // are written as 1 and 2.
    std::array<int, kCostGroupCount> numbers{};
    for (const FixedCostLine& line : breakdown.lines) {
        const std::string key =
            std::string(InfoOf(line.group).fileKey) + std::to_string(++numbers[static_cast<size_t>(line.group)]) + ".";
        entries.emplace_back(key + std::string(kNameField), EscapeValue(line.name));
        entries.emplace_back(key + std::string(kAmountField), EscapeValue(line.amount));
        entries.emplace_back(key + std::string(kPeriodField),
                             std::string(line.period == CostPeriod::Year ? kYearly : kMonthly));
    }
    return entries;
}

FixedCostSectionError ReadFixedCostEntries(const std::vector<SectionEntry>& entries, FixedCostBreakdown& breakdown,
                                           std::vector<KeptEntry>& unknown) {
    // Entries of one line may stand anywhere in the section; the group and number bring them
    // together.
    std::map<std::pair<CostGroup, int>, FixedCostLine> lines;
    // Keyed by the number's value, so "betrieb1.name" and "betrieb01.name" count as the same
    // entry.
    std::set<std::tuple<CostGroup, int, std::string_view>> seen;
    bool workingDaysSeen = false;
    // On a failing return this is left half filled and `unknown` may have grown; ParseCalculation
    // drops both with its local result.
    breakdown = FixedCostBreakdown{};
    for (const SectionEntry& entry : entries) {
        const std::optional<LineKey> key = SplitLineKey(entry.key);
        const bool workingDays = ini::NamesEqual(entry.key, kWorkingDaysKey);
        if (!key && !workingDays) {
            // Kept raw, not unescaped, as CalculationText writes it back without escaping.
            unknown.push_back({kFixedCostSection, entry.key, entry.rawValue});
            continue;
        }
        const std::string value = UnescapeValue(entry.rawValue);
        // Every value goes into a field of one line, as the calculation's inputs do.
        if (value.find_first_of("\r\n") != std::string::npos)
            return Damaged(entry, "Der Wert enthält einen Zeilenumbruch; sein Eingabefeld fasst nur eine Zeile.");
        if (Utf16Units(value) > kMaxFieldValueUnits)
            return Damaged(entry, "Der Wert ist länger als 32.767 Zeichen; mehr fasst sein Eingabefeld nicht.");
        if (workingDays) {
            if (workingDaysSeen) return Damaged(entry, "Der Eintrag steht mehr als einmal darin.");
            workingDaysSeen = true;
            breakdown.workingDays = value;
            continue;
        }
        const std::optional<int> number = LineNumber(key->number);
        if (!number) return Damaged(entry, "Die Nummer einer Kostenzeile muss zwischen 1 und 100 liegen.");
        if (!seen.emplace(key->group, *number, key->field).second)
            return Damaged(entry, "Der Eintrag steht mehr als einmal darin.");
        // Made with its defaults by the first entry of a line; a field that never comes keeps its
        // default.
        FixedCostLine& line = lines[{key->group, *number}];
        line.group = key->group;
        if (key->field == kNameField) {
            if (CharacterCount(value) > kMaxLineNameChars)
                return Damaged(entry, "Die Bezeichnung ist länger als 200 Zeichen.");
            line.name = KeptLineName(value);
        } else if (key->field == kAmountField) {
            // Kept as typed: whether it is a number is not asked here.
            line.amount = value;
        } else if (const std::optional<CostPeriod> period = PeriodOf(value)) {
            line.period = *period;
        } else {
            return Damaged(entry, Quoted(KeptLineName(value.substr(0, std::min(value.size(), kQuotedMost)))) +
                                      " ist kein Zeitraum; erlaubt sind " + Quoted(kMonthly) + " und " +
                                      Quoted(kYearly) + ".");
        }
    }
    // The map's order is the groups' order, then the numbers'.
    for (auto& [place, line] : lines) breakdown.lines.push_back(std::move(line));
    return {};
}
