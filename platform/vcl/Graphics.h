#pragma once
// Colours and pictures: bitmaps (BMP files) and JPEG images (through libjpeg), and the picture that holds
// either. Every failure to read or write a picture throws EInvalidGraphic.

#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// 0x00BBGGRR, as the files store colours. clNone doubles as the "automatic" colour of the program's records.
enum TColor : int {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
    // System colours, 0xFF000000 plus the system's index, drawn as the toolkit's palette has them: the face
    // of dialogs and buttons, and the background of edits.
    clBtnFace = -0x00FFFFF1, // 0xFF00000F
    clWindow = -0x00FFFFFB,  // 0xFF000005
};

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// Pixels of a picture and the file format they are read from and written to.
class TGraphic : public TObject {
public:
    ~TGraphic() override;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

    bool getEmpty() const;
    int getWidth() const;
    int getHeight() const;

    // A failed load leaves the graphic as it was.
    void LoadFromFile(const AnsiString& fileName);
    // Written beside the target and renamed over it, so a failed save leaves the old file intact.
    void SaveToFile(const AnsiString& fileName) const;
    // Takes the pixels of source, whatever its format; nullptr empties the graphic.
    void Assign(const TGraphic* source);
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    struct Impl;
    const Impl& impl() const { return *impl_; }
    Impl& impl() { return *impl_; }

protected:
    friend class TPicture;
    TGraphic();
    virtual void Decode(const std::vector<unsigned char>& bytes) = 0;
    virtual std::vector<unsigned char> Encode() const = 0;

private:
    std::unique_ptr<Impl> impl_;
};

class TBitmap : public TGraphic {
public:
    TBitmap() = default;
    std::unique_ptr<TGraphic> Clone() const override;
    // New pixels of the given size, white; drawn on through a TCanvas. A size below 1 empties the bitmap.
    void setSize(int width, int height);

protected:
    void Decode(const std::vector<unsigned char>& bytes) override;
    std::vector<unsigned char> Encode() const override;
};

// Kept as pixels; compressed when saved, at quality 90.
class TJPEGImage : public TGraphic {
public:
    TJPEGImage() = default;
    std::unique_ptr<TGraphic> Clone() const override;

protected:
    void Decode(const std::vector<unsigned char>& bytes) override;
    std::vector<unsigned char> Encode() const override;
};

// Holds at most one graphic.
class TPicture : public TObject {
public:
    TPicture();
    ~TPicture() override;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Chooses the graphic class by the file's first bytes, or by its extension (.bmp, .jpg, .jpeg) when they
    // say nothing; throws EInvalidGraphic when the file is missing or unreadable, keeping the old picture.
    void LoadFromFile(const AnsiString& fileName);
    // Throws EInvalidGraphic when there is no picture.
    void SaveToFile(const AnsiString& fileName) const;
    // nullptr while there is no picture.
    TGraphic* getGraphic() const { return graphic_.get(); }
    // Takes a copy of graphic (nullptr clears).
    void setGraphic(const TGraphic* graphic);
    int getWidth() const;
    int getHeight() const;

    // After a picture was loaded or set.
    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> graphic_;
};
