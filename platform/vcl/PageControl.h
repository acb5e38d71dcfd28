#pragma once
// A set of pages behind tabs: TPageControl shows one TTabSheet at a time, each a container for controls.
// A sheet joins a page control with setPageControl (its parent becomes the page control), in order; the
// first page to join is active until another is chosen, and only the active page is Visible (so the controls
// of the others are not Showing). Either may be deleted first. Disabled, each blocks input without greying
// what it holds.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"

#include <vector>

class TTabSheet;

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int getPageCount() const { return static_cast<int>(pages_.size()); }
    // nullptr outside 0 .. count - 1.
    TTabSheet* getPage(int index) const;
    // nullptr while there is no page.
    TTabSheet* getActivePage() const;
    // A sheet of another page control is ignored.
    void setActivePage(TTabSheet* page);
    int getActivePageIndex() const;
    void setActivePageIndex(int index);

protected:
    bool isContainer() const override { return true; }

private:
    friend class TTabSheet;
    void Insert(TTabSheet* page);
    void Remove(TTabSheet* page);
    void Retitle(TTabSheet* page);
    void Mark();
    int IndexOf(const TTabSheet* page) const;

    std::vector<TTabSheet*> pages_;
};

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    AnsiString getCaption() const { return caption_; }
    // The text of its tab.
    void setCaption(const AnsiString& caption);
    TPageControl* getPageControl() const { return pageControl_; }
    // Moves the sheet to the end of that page control (nullptr takes it out).
    void setPageControl(TPageControl* pageControl);
    // Its place among the pages, -1 outside a page control.
    int getPageIndex() const;
    // Visible is true for the active page only; the page control decides it, so setting it does nothing.
    void setVisible(bool visible) override;

protected:
    bool isContainer() const override { return true; }

private:
    friend class TPageControl;
    AnsiString caption_;
    TPageControl* pageControl_ = nullptr;
};
