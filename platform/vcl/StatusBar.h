#pragma once
// A status bar of panels, each with its own text and width in pixels, drawn left to right.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"

#include <memory>
#include <vector>

class TStatusBar;

class TStatusPanel : public TObject {
public:
    AnsiString getText() const { return text_; }
    void setText(const AnsiString& text);
    int getWidth() const { return width_; }
    void setWidth(int width);
    int getIndex() const { return index_; }

private:
    friend class TStatusPanels;
    TStatusPanel(TStatusBar* bar, int index) : bar_(bar), index_(index) {}
    TStatusBar* bar_;
    int index_;
    AnsiString text_;
    int width_ = 50;
};

class TStatusPanels : public TObject {
public:
    int getCount() const { return static_cast<int>(panels_.size()); }
    // nullptr out of range.
    TStatusPanel* getItem(int index) const;
    TStatusPanel* Add();
    void Clear();

private:
    friend class TStatusBar;
    explicit TStatusPanels(TStatusBar* bar) : bar_(bar) {}
    TStatusBar* bar_;
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;

    TStatusPanels* getPanels() const { return panels_.get(); }
    // One text over the whole bar instead of the panels.
    bool getSimplePanel() const { return simplePanel_; }
    void setSimplePanel(bool simple);
    AnsiString getSimpleText() const { return simpleText_; }
    void setSimpleText(const AnsiString& text);

private:
    friend class TStatusPanel;
    friend class TStatusPanels;
    std::unique_ptr<TStatusPanels> panels_;
    bool simplePanel_ = false;
    AnsiString simpleText_;
};
