/*
 * Splits text at its line breaks, then fills each line with as many words as the selected font
 * lets fit, and cuts a word only when it is too wide for a line of its own. Widths come from the
 * context, so the font must be selected before BreakIntoLines is called and stay the one used for
 * drawing.
 */
#include "report/ReportText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

int WidthOf(CDC& dc, std::string_view text) { return dc.GetTextExtent(text.data(), static_cast<int>(text.size())).cx; }

// Bytes of the longest start of `word` that fits, ending on a character
// boundary, preferably after a dot or comma; at least one character.
size_t FittingPrefix(CDC& dc, std::string_view word, int width) {
    std::vector<size_t> ends;  // byte offsets after each character
    // A byte of the form 10xxxxxx continues a UTF-8 character, so no end is recorded before it:
    // "€" has three bytes but one end.
    for (size_t i = 1; i <= word.size(); ++i)
        if (i == word.size() || (static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) ends.push_back(i);
    size_t low = 0, high = ends.size();  // ends[low - 1] fits, ends[high] does not
    // Binary search; rounding the middle up lets low advance when only two candidates remain.
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (WidthOf(dc, word.substr(0, ends[middle - 1])) <= width) low = middle;
        else high = middle - 1;
    }
    // Returning one character even when it is too wide keeps the loop in BreakLine moving.
    if (low == 0) return ends.front();
    const size_t fits = ends[low - 1];
    const size_t mark = word.substr(0, fits).find_last_of(".,");
    // A group's dot or comma in the last third of the line is the nicer place.
    if (mark != std::string_view::npos && mark + 1 >= fits * 2 / 3 && mark + 1 < fits) return mark + 1;
    return fits;
}

bool IsUnit(std::string_view word) {
    while (!word.empty() && std::string_view(".,;:)").find(word.back()) != std::string_view::npos)
        word.remove_suffix(1);
    return word == "€" || word == "%" || word == "Stück";
}

// The words of a line; a unit stays with the number before it.
std::vector<std::string> WordsOf(std::string_view line) {
    std::vector<std::string> words;
    size_t pos = 0;
    // The <= makes an empty line yield one empty word, which BreakLine turns into a blank line.
    while (pos <= line.size()) {
        const size_t space = line.find(' ', pos);
        const std::string_view word =
            line.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
        if (IsUnit(word) && !words.empty()) words.back() += " " + std::string(word);
        else words.emplace_back(word);
        pos = space == std::string_view::npos ? line.size() + 1 : space + 1;
    }
    return words;
}

void BreakLine(CDC& dc, std::string_view line, int width, std::vector<CString>& lines) {
    std::string current;
    for (const std::string& whole : WordsOf(line)) {
        std::string candidate = current;
        if (!candidate.empty()) candidate += ' ';
        candidate += whole;
        if (WidthOf(dc, candidate) <= width) {
            current = std::move(candidate);
            continue;
        }
        if (!current.empty()) lines.emplace_back(current);
        std::string_view word = whole;
        while (WidthOf(dc, word) > width) {
            const size_t cut = FittingPrefix(dc, word, width);
            lines.emplace_back(std::string(word.substr(0, cut)));
            word.remove_prefix(cut);
        }
        // The rest of a cut word stays open, so the next word can join it.
        current = std::string(word);
    }
    lines.emplace_back(current);
}

}  // namespace

void CreateReportFont(CFont& font, int height, bool bold) {
    // A negative height asks for the character height without internal leading.
    font.CreateFont(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}

std::vector<CString> BreakIntoLines(CDC& dc, const CString& text, int width) {
    std::vector<CString> lines;
    const std::string_view all(text.GetString(), static_cast<size_t>(text.GetByteLength()));
    size_t start = 0;
    while (true) {
        const size_t end = all.find('\n', start);
        BreakLine(dc, all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                  std::max(width, 1), lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}
