#pragma once
// A list of equally sized pictures (16 x 16 unless set otherwise), drawn by tree views, tool bars and menus
// by index. Deleting a picture moves every later one down by one index.

#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <functional>
#include <memory>
#include <vector>

class TCanvas;
class TImageList;

// How a control that draws from an image list hears of its changes and of its end.
class TChangeLink {
public:
    TChangeLink() = default;
    ~TChangeLink();
    TChangeLink(const TChangeLink&) = delete;
    TChangeLink& operator=(const TChangeLink&) = delete;

    TImageList* getSender() const { return sender_; }
    std::function<void()> OnChange;
    // The list is being deleted; getSender() is already nullptr.
    std::function<void()> OnRelease;

private:
    friend class TImageList;
    TImageList* sender_ = nullptr;
};

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner);
    ~TImageList() override;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Changing the size empties the list.
    void setWidth(int width);
    void setHeight(int height);

    int getCount() const { return static_cast<int>(images_.size()); }

    // Adds the picture, or as many pictures as the image is wide (a strip of Width-wide cells); returns the
    // index of the first. Where mask is white the picture is transparent; without a mask it keeps the
    // image's own transparency. Returns -1 for a missing or empty image.
    int Add(const TBitmap* image, const TBitmap* mask);
    // The same, with every pixel of maskColor transparent; clDefault takes the colour of the bottom-left
    // pixel.
    int AddMasked(const TBitmap* image, TColor maskColor);
    // Throws EInvalidOperation for an index out of range.
    void Replace(int index, const TBitmap* image, const TBitmap* mask);
    void Delete(int index);
    void Clear();

    // Makes image a Width x Height copy of the picture; false for an index out of range.
    bool GetBitmap(int index, TBitmap* image) const;
    // Draws the picture with its transparency; a disabled one is drawn greyed.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

    void RegisterChanges(TChangeLink* link);
    void UnRegisterChanges(TChangeLink* link);

    TNotifyEvent OnChange;

    struct Picture;
    // Inside the layer: the pixels at index, or nullptr.
    const Picture* picture(int index) const;

private:
    int AddPictures(const TBitmap* image, const TBitmap* mask, int maskColor);
    void Changed();

    int width_ = 16;
    int height_ = 16;
    std::vector<std::unique_ptr<Picture>> images_;
    std::vector<TChangeLink*> links_;
};
