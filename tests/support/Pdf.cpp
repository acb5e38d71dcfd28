/*
 * Runs the poppler command-line tools on a PDF and turns their output into page data, words and
 * pixels. Paths are quoted for the shell, and the output comes back through a pipe, except for the
 * PNG, which the tool writes itself. The tools' error text is discarded, so a failure shows as
 * zero pages, an empty result or false. The word list is read once and then searched or joined in
 * memory.
 */
#include "tests/support/Pdf.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace pdf {

namespace {

// Returns whatever the command printed, or an empty string if it could not be started; the exit
// status is not reported.
std::string Run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        // Appends by count, not as a C string, so the zero bytes of a rendered image survive.
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// Inside single quotes the shell takes everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Unescape(std::string s) {
    // The ampersand goes last, otherwise "&amp;lt;" would turn into "<" instead of "&lt;".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities) {
        // Searching on from at + 1 steps over the character just put in, so it is not decoded
        // twice.
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::string(from).size(), to);
    }
    return s;
}

} // namespace

Info ReadInfo(const std::string& file) {
    Info info;
    const std::string out = Run("pdfinfo " + Quote(file) + " 2>/dev/null");
    std::smatch m;
    // Each line is looked for on its own; one that is missing leaves its fields at zero.
    if (std::regex_search(out, m, std::regex("Pages:\\s+(\\d+)"))) info.pages = std::stoi(m[1]);
    if (std::regex_search(out, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) {
        info.widthPt = std::stod(m[1]);
        info.heightPt = std::stod(m[2]);
    }
    return info;
}

std::vector<Word> Words(const std::string& file) {
    std::vector<Word> words;
    const std::string out = Run("pdftotext -bbox " + Quote(file) + " - 2>/dev/null");
    const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = 0;
    std::size_t at = 0;
    for (;;) {
        // Whichever tag comes first decides the step: a page tag raises the counter, a word tag
        // yields a word of the current page. A page without words still counts if words follow it.
        const std::size_t nextPage = out.find("<page ", at);
        const std::size_t nextWord = out.find("<word ", at);
        if (nextWord == std::string::npos) break;
        if (nextPage != std::string::npos && nextPage < nextWord) {
            ++page;
            at = nextPage + 1;
            continue;
        }
        const std::size_t end = out.find("</word>", nextWord);
        if (end == std::string::npos) break;
        // The 7 is the length of the closing tag. An element that does not fit the pattern is left
        // out and the walk goes on.
        const std::string one = out.substr(nextWord, end + 7 - nextWord);
        std::smatch m;
        if (std::regex_match(one, m, word))
            words.push_back(
                {page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescape(m[5])});
        at = end;
    }
    return words;
}

std::string Text(const std::string& file) {
    return Run("pdftotext -layout " + Quote(file) + " - 2>/dev/null");
}

std::string PageText(const std::vector<Word>& words, int page) {
    std::string text;
    for (const Word& w : words) {
        if (w.page != page) continue;
        if (!text.empty()) text += ' ';
        text += w.text;
    }
    return text;
}

// The pointer refers into the caller's vector and is valid only while that vector lives unchanged.
const Word* Find(const std::vector<Word>& words, const std::string& text, int page) {
    for (const Word& w : words)
        if (w.text == text && (page == 0 || w.page == page)) return &w;
    return nullptr;
}

int Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    // Rows run from the top, three bytes a pixel: at width 100, pixel (2, 1) starts at byte 306.
    // Red is the lowest byte of the result, so pure red is 0x0000FF.
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

bool Image::Near(int x, int y, int colour, int tol) const {
    const int p = Pixel(x, y);
    // A point outside the image matches no colour, whatever the tolerance.
    if (p < 0) return false;
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(((p >> shift) & 0xFF) - ((colour >> shift) & 0xFF)) > tol) return false;
    return true;
}

bool RenderPng(const std::string& file, int page, int dpi, const std::string& png) {
    std::error_code ignored;
    const std::filesystem::path path(png);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // The tool adds ".png" itself, so "out/a.png" is passed as "out/a".
    const std::string stem = png.size() > 4 && png.ends_with(".png") ? png.substr(0, png.size() - 4) : png;
    const std::string command = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " +
                                std::to_string(page) + " -l " + std::to_string(page) + " " + Quote(file) +
                                " " + Quote(stem) + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

Image Render(const std::string& file, int page, int dpi) {
    Image image;
    // With no output name the tool writes the image to standard output.
    const std::string out = Run("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                                " -l " + std::to_string(page) + " " + Quote(file) + " 2>/dev/null");
    // P6 <w> <h> 255 <bytes>
    std::istringstream in(out);
    std::string magic;
    int maxval = 0;
    in >> magic >> image.width >> image.height >> maxval;
    if (magic != "P6" || maxval != 255 || image.width <= 0) return {};
    // Exactly one separator follows the header; skipping more could swallow pixel bytes that look
    // like blanks.
    in.get();
    const std::size_t size = static_cast<std::size_t>(image.width) * image.height * 3;
    image.rgb.resize(size);
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(size));
    // Truncated pixel data gives an empty image, not a partly filled one.
    if (static_cast<std::size_t>(in.gcount()) != size) return {};
    return image;
}

} // namespace pdf
