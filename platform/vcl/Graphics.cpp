/*
 * Moves pictures between files and QImage pixels. Loading reads the whole file into memory, checks
 * its first bytes and lets the graphic's Decode replace the image as its last step; saving has
 * Encode build all the bytes before the disk is touched. BMP goes through the toolkit's own codec,
 * while JPEG goes through libjpeg as packed RGB rows. libjpeg errors travel by longjmp inside the
 * two C-style functions and become EInvalidGraphic only after those have returned. TPicture sits
 * on top, picks the graphic class and tells its listener through OnChange.
 */
#include "platform/vcl/Graphics.h"

#include "platform/vcl/internal/Pictures.h"

#include <QBuffer>
#include <QByteArray>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <jpeglib.h>

namespace {

std::filesystem::path PathOf(const AnsiString& fileName) {
    return std::filesystem::path(fileName.ToUtf8());
}

std::vector<unsigned char> ReadAll(const AnsiString& fileName) {
    std::ifstream in(PathOf(fileName), std::ios::binary);
    if (!in) throw EInvalidGraphic("Cannot open file \"" + fileName + "\"");
    // The extra parentheses around the first iterator keep this a variable; without them it would
    // declare a function. An empty file gives an empty vector, which the signature checks later
    // refuse.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end sets eof and fail, not bad, so only a real read error gets here.
    if (in.bad()) throw EInvalidGraphic("Cannot read file \"" + fileName + "\"");
    return bytes;
}

// Writes beside the target and renames over it only once every byte reached the disk.
void WriteAll(const AnsiString& fileName, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path target = PathOf(fileName);
    std::filesystem::path temp = target;
    // Staying in the target's directory keeps both names on one file system, which a rename needs.
    temp += ".tmp~";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        // Closing by hand flushes the last buffered bytes and records a failure in the stream
        // state. Left to the destructor, a full disk would go unnoticed and the rename would put a
        // cut file in place.
        if (out) out.close();
        // One test covers a failed open, write or close, because the stream keeps its error state.
        if (!out) {
            std::error_code ignored;
            // The overload with an error code does not throw, so the caller gets the
            // EInvalidGraphic below even if the removal fails.
            std::filesystem::remove(temp, ignored);
            throw EInvalidGraphic("Cannot write file \"" + fileName + "\"");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw EInvalidGraphic("Cannot write file \"" + fileName + "\"");
    }
}

// Keeps the dot: "Photo.JPG" gives ".jpg", and a name without an extension gives an empty string.
AnsiString LowerExtension(const AnsiString& fileName) {
    return AnsiString(PathOf(fileName).extension().string()).LowerCase();
}

// ---- libjpeg, with errors turned into a return code (its default ends the process) ----

struct JpegError {
    // Must stay the first member: the callbacks get a pointer to mgr from libjpeg and cast it back
    // to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int corruptWarnings;
};

// libjpeg requires that this callback does not return. The text is formatted before the jump,
// while cinfo still holds the error's parameters.
void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Level -1 is a warning about corrupt data (a truncated file decodes as grey): counted as damage.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    // Only the first warning's text is kept, as later ones tend to follow from it. Trace messages,
    // level 0 and up, are dropped.
    if (level < 0 && err->corruptWarnings++ == 0) (*cinfo->err->format_message)(cinfo, err->message);
}

// Plain data only between setjmp and longjmp: nothing with a destructor lives in these two functions.
struct RawPixels {
    unsigned char* rgb = nullptr; // width * height * 3, malloc'ed
    int width = 0, height = 0;
};

// On success the caller owns out->rgb and must free it. On failure out->rgb is null and
// err->message holds the reason. Success can still come with corruptWarnings above zero, so the
// caller has to look at that too.
bool DecodeJpeg(const unsigned char* data, std::size_t size, RawPixels* out, JpegError* err) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = JpegErrorExit;
    err->mgr.emit_message = JpegEmitMessage;
    err->corruptWarnings = 0;
    unsigned char* volatile row = nullptr; // volatile: assigned after setjmp, read after longjmp
    // The direct call returns 0 and goes on; a later longjmp arrives here with 1. The buffers may
    // not have been allocated yet, which is fine because free accepts null.
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(row);
        std::free(out->rgb);
        out->rgb = nullptr;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // libjpeg does not convert CMYK or YCCK to RGB by itself. It is asked for CMYK, four bytes a
    // pixel, and the loop below does the rest.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    const int comps = cinfo.output_components;
    out->width = w;
    out->height = h;
    // The cast comes first so that the product is computed in size_t; as int it could overflow for
    // a large picture.
    out->rgb = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * h * 3));
    row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * comps));
    if (!out->rgb || !row) {
        std::strcpy(err->message, "Out of memory");
        // Takes the same way out as a libjpeg error, so the cleanup is written once.
        std::longjmp(err->jump, 1);
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // Read before jpeg_read_scanlines, which advances output_scanline.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {static_cast<unsigned char*>(row)};
        jpeg_read_scanlines(&cinfo, rows, 1);
        unsigned char* dst = out->rgb + static_cast<std::size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = static_cast<unsigned char*>(row) + static_cast<std::size_t>(x) * comps;
            if (cmyk) { // Adobe files store CMYK inverted
                // With inverted values 255 means no ink, so the black channel scales the colour
                // down: 200 with black 128 gives 200 * 128 / 255 = 100, and with black 255 it
                // stays 200.
                dst[3 * x] = static_cast<unsigned char>(p[0] * p[3] / 255);
                dst[3 * x + 1] = static_cast<unsigned char>(p[1] * p[3] / 255);
                dst[3 * x + 2] = static_cast<unsigned char>(p[2] * p[3] / 255);
            } else {
                std::memcpy(dst + 3 * x, p, 3);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(row);
    return true;
}

// Expects rows of exactly width * 3 bytes with no padding. *out must be null on entry so that
// libjpeg allocates the buffer itself; the caller frees it.
bool EncodeJpeg(const unsigned char* rgb, int width, int height, int quality, unsigned char** out,
                unsigned long* outSize, JpegError* err) {
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = JpegErrorExit;
    if (setjmp(err->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The order matters: the defaults depend on in_color_space, and they would overwrite a quality
    // set earlier.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast is needed because libjpeg's row type is not const; the compressor only reads
        // the row.
        JSAMPROW rows[1] = {const_cast<unsigned char*>(rgb) +
                            static_cast<std::size_t>(cinfo.next_scanline) * width * 3};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

constexpr int kJpegQuality = 90;

bool IsBmp(const std::vector<unsigned char>& b) {
    return b.size() >= 2 && b[0] == 'B' && b[1] == 'M';
}
bool IsJpeg(const std::vector<unsigned char>& b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

} // namespace

// ---- TGraphic ----

TGraphic::TGraphic() : impl_(std::make_unique<Impl>()) {}
TGraphic::~TGraphic() = default;

bool TGraphic::getEmpty() const {
    return impl_->image.isNull();
}
void TBitmap::setSize(int width, int height) {
    if (width < 1 || height < 1) {
        impl().image = QImage();
        return;
    }
    // A new QImage has undefined pixels, hence the fill.
    impl().image = QImage(width, height, QImage::Format_RGB32);
    impl().image.fill(Qt::white);
}

int TGraphic::getWidth() const {
    return impl_->image.width();
}
int TGraphic::getHeight() const {
    return impl_->image.height();
}

void TGraphic::LoadFromFile(const AnsiString& fileName) {
    Decode(ReadAll(fileName));
}

void TGraphic::SaveToFile(const AnsiString& fileName) const {
    if (getEmpty()) throw EInvalidGraphic("Cannot save an empty picture to \"" + fileName + "\"");
    // Encode finishes before WriteAll starts, so an encoding error leaves no temporary file.
    WriteAll(fileName, Encode());
}

void TGraphic::Assign(const TGraphic* source) {
    if (source == this) return;
    // QImage shares its pixels until one side changes them, so this is cheap. Only pixels pass
    // over: the target's class still decides the format of a later save.
    impl_->image = source ? source->impl_->image : QImage();
}

// ---- TBitmap ----

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(this);
    return copy;
}

void TBitmap::Decode(const std::vector<unsigned char>& bytes) {
    QImage image;
    // The signature is checked first and the format is named, so the toolkit cannot accept some
    // other kind of picture here.
    if (!IsBmp(bytes) || !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                             static_cast<int>(bytes.size()), "BMP"))
        throw EInvalidGraphic("Bitmap image is not valid");
    // Reduces the many BMP layouts to two, 32 bits a pixel with or without alpha.
    impl().image =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

std::vector<unsigned char> TBitmap::Encode() const {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!impl().image.save(&buffer, "BMP")) throw EInvalidGraphic("Cannot encode the bitmap");
    return std::vector<unsigned char>(data.begin(), data.end());
}

// ---- TJPEGImage ----

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto copy = std::make_unique<TJPEGImage>();
    copy->Assign(this);
    return copy;
}

void TJPEGImage::Decode(const std::vector<unsigned char>& bytes) {
    if (!IsJpeg(bytes)) throw EInvalidGraphic("JPEG error #53: not a JPEG file");
    RawPixels raw;
    JpegError err{};
    if (!DecodeJpeg(bytes.data(), bytes.size(), &raw, &err))
        throw EInvalidGraphic(AnsiString("JPEG error: ") + err.message);
    // Take ownership before anything can throw.
    std::unique_ptr<unsigned char, decltype(&std::free)> rgb(raw.rgb, &std::free);
    // libjpeg fills in damaged parts and still reports success. Such a picture is refused here,
    // before the old image is replaced.
    if (err.corruptWarnings > 0) throw EInvalidGraphic(AnsiString("JPEG error: ") + err.message);
    QImage image(raw.width, raw.height, QImage::Format_RGB32);
    // The size comes from the file: one that the toolkit cannot hold gives a null image without scan lines.
    if (image.isNull()) throw EInvalidGraphic("JPEG error: the picture is too large");
    for (int y = 0; y < raw.height; ++y) {
        const unsigned char* src = rgb.get() + static_cast<std::size_t>(y) * raw.width * 3;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raw.width; ++x)
            dst[x] = qRgb(src[3 * x], src[3 * x + 1], src[3 * x + 2]);
    }
    impl().image = image;
}

std::vector<unsigned char> TJPEGImage::Encode() const {
    // Format_RGB888 has the byte order EncodeJpeg expects and drops any alpha.
    const QImage rgb = impl().image.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> packed(static_cast<std::size_t>(rgb.width()) * rgb.height() * 3);
    // QImage pads each scan line to a multiple of 4 bytes, so rows are copied one by one: at width
    // 3 a row has 9 bytes of pixels in a line of 12.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(packed.data() + static_cast<std::size_t>(y) * rgb.width() * 3, rgb.constScanLine(y),
                    static_cast<std::size_t>(rgb.width()) * 3);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    JpegError err{};
    const bool ok = EncodeJpeg(packed.data(), rgb.width(), rgb.height(), kJpegQuality, &out, &outSize, &err);
    // Owns the malloc'ed buffer, so it is freed even if building the vector throws.
    std::unique_ptr<unsigned char, decltype(&std::free)> owned(out, &std::free);
    if (!ok) throw EInvalidGraphic(AnsiString("JPEG error: ") + err.message);
    return std::vector<unsigned char>(out, out + outSize);
}

// ---- TPicture ----

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const AnsiString& fileName) {
    const std::vector<unsigned char> bytes = ReadAll(fileName);
    const AnsiString ext = LowerExtension(fileName);
    std::unique_ptr<TGraphic> graphic;
    // The signature outranks the extension: JPEG data in "a.bmp" becomes a TJPEGImage. With
    // neither signature the extension picks the class, whose Decode then judges the bytes.
    if (IsBmp(bytes) || (!IsJpeg(bytes) && ext == ".bmp"))
        graphic = std::make_unique<TBitmap>();
    else if (IsJpeg(bytes) || ext == ".jpg" || ext == ".jpeg")
        graphic = std::make_unique<TJPEGImage>();
    else
        throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    graphic->Decode(bytes);
    // Replaced only after Decode succeeded, and before OnChange, so the listener sees the new
    // picture.
    graphic_ = std::move(graphic);
    if (OnChange) OnChange();
}

void TPicture::SaveToFile(const AnsiString& fileName) const {
    if (!graphic_) throw EInvalidGraphic("Cannot save an empty picture to \"" + fileName + "\"");
    // The format follows the graphic's class, not the extension in fileName.
    graphic_->SaveToFile(fileName);
}

void TPicture::setGraphic(const TGraphic* graphic) {
    // The copy is made before the old graphic is released, so passing this picture's own
    // getGraphic() works.
    graphic_ = graphic ? graphic->Clone() : nullptr;
    if (OnChange) OnChange();
}

int TPicture::getWidth() const {
    return graphic_ ? graphic_->getWidth() : 0;
}
int TPicture::getHeight() const {
    return graphic_ ? graphic_->getHeight() : 0;
}
