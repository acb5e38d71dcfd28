#include "platform/tee/internal/ChartImpl.h"
#include "platform/vcl/internal/Painting.h"

#include <QFontDatabase>

#include <cmath>
#include <map>
#include <string>

namespace tee::detail {

namespace {

// Asked once per face name: the database lookup is slow.
bool SystemHas(const std::string& family) {
    static std::map<std::string, bool> known;
    const auto it = known.find(family);
    if (it != known.end()) return it->second;
    return known[family] = QFontDatabase::hasFamily(QString::fromStdString(family));
}

} // namespace

QFont QtFont(const TFont& font) {
    const std::string family = font.getName().IsEmpty() ? std::string("Arial") : font.getName().ToUtf8();
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    if (SystemHas(family))
        f.setFamily(QString::fromStdString(family));
    else
        f.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // Pixels at the screen's 96 dots per inch, so a layout is the same on every device it is drawn on.
    int pixels = 11;
    if (font.getHeight() != 0)
        pixels = std::abs(font.getHeight());
    else if (font.getSize() > 0)
        pixels = static_cast<int>(std::lround(font.getSize() * 96.0 / 72.0));
    f.setPixelSize(pixels < 1 ? 1 : pixels);
    f.setBold(font.getStyle().Contains(fsBold));
    f.setItalic(font.getStyle().Contains(fsItalic));
    f.setUnderline(font.getStyle().Contains(fsUnderline));
    return f;
}

QColor QtColor(TColor color, TColor automatic) {
    if (color == clTeeColor) color = automatic;
    if (color == clTeeColor) color = clBlack;
    return vcl::detail::QColorOf(color);
}

} // namespace tee::detail
