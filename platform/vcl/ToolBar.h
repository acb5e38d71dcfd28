#pragma once
// Tool bars: buttons and other controls in a row, left to right in the order they were placed; hidden ones
// take no room. Buttons take their pictures from the bar's image list and show their hints when the bar's
// ShowHint is on.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ImgList.h"

class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TControl {
public:
    explicit TToolButton(TComponent* owner);

    TToolButtonStyle getStyle() const { return style_; }
    void setStyle(TToolButtonStyle style);
    int getImageIndex() const { return imageIndex_; }
    void setImageIndex(int index);
    // Pressed look; a check button toggles it when clicked.
    bool getDown() const { return down_; }
    void setDown(bool down);
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);

    void setEnabled(bool enabled) override;
    void setHint(const AnsiString& hint) override;
    void setVisible(bool visible) override;
    void setParent(TWinControl* parent) override;
    // As a click by the user: a check button toggles first, then OnClick runs.
    void Click() override;

    // Inside the layer.
    void UpdateLook();

private:
    TToolBar* bar() const;
    TToolButtonStyle style_ = tbsButton;
    int imageIndex_ = -1;
    bool down_ = false;
    AnsiString caption_;
};

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* owner);

    TImageList* getImages() const { return images_; }
    void setImages(TImageList* images);
    bool getShowHint() const { return showHint_; }
    void setShowHint(bool show);
    bool getFlat() const { return flat_; }
    void setFlat(bool flat);
    bool getWrapable() const { return wrapable_; }
    void setWrapable(bool wrapable) { wrapable_ = wrapable; }
    int getButtonWidth() const { return buttonWidth_; }
    void setButtonWidth(int width);
    int getButtonHeight() const { return buttonHeight_; }
    void setButtonHeight(int height);
    // The width follows the controls on it.
    bool getAutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    int getButtonCount() const;
    TToolButton* getButtons(int index) const;

    void AlignControls() override;

protected:
    bool isContainer() const override { return true; }

private:
    void Refresh();
    TImageList* images_ = nullptr;
    TChangeLink imagesLink_;
    bool showHint_ = false;
    bool flat_ = true;
    bool wrapable_ = true;
    bool autoSize_ = false;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
};
