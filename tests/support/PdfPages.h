// A PDF read back with the tools its readers use (poppler's pdfinfo and
// pdftotext), so a test sees the pages as a person printing them would.
#pragma once

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace fixtures {

// What a shell command prints; empty when it cannot run.
inline std::string Output(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// Runs of white space as one space: a paragraph's line breaks do not matter.
inline std::string Squeezed(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

inline int PdfPageCount(const std::filesystem::path& pdf) {
    std::smatch match;
    const std::string info = Output("pdfinfo '" + pdf.string() + "'");
    return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
}

// One page's text in its layout, white space squeezed.
inline std::string PdfPageText(const std::filesystem::path& pdf, int page) {
    const std::string n = std::to_string(page);
    return Squeezed(Output("pdftotext -layout -f " + n + " -l " + n + " '" + pdf.string() + "' -"));
}

}  // namespace fixtures
