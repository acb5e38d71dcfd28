#pragma once
// Reading a printed PDF back with the poppler tools: page count and size, the words with their boxes, and a
// page rendered to pixels.

#include <string>
#include <vector>

namespace pdf {

struct Info {
    int pages = 0;
    double widthPt = 0; // of the first page
    double heightPt = 0;
};
// pages 0 when the file cannot be read.
Info ReadInfo(const std::string& file);

// Boxes in points from the page's top left.
struct Word {
    int page = 0; // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text; // UTF-8
};
std::vector<Word> Words(const std::string& file);
// The whole text of every page in reading order, pages separated by form feeds.
std::string Text(const std::string& file);
// The words of one page joined by blanks, in the order the boxes come.
std::string PageText(const std::vector<Word>& words, int page);
// The first word equal to text (on page, 0 any); nullptr when none.
const Word* Find(const std::vector<Word>& words, const std::string& text, int page = 0);

// Page rendered at dpi as 8-bit RGB.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // 0x00BBGGRR as the program's colours; -1 outside.
    int Pixel(int x, int y) const;
    // Within tol of colour in every channel (pictures come back through lossy compression).
    bool Near(int x, int y, int colour, int tol = 8) const;
};
Image Render(const std::string& file, int page, int dpi);
// The same page as a PNG file to look at.
bool RenderPng(const std::string& file, int page, int dpi, const std::string& png);

} // namespace pdf
