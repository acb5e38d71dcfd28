/*
 * Takes forms through whole sequences of showing, closing, modal loops, key routing, MDI
 * arranging, alignment and resizing. ShowModal and ShowMessage block, so a reply is queued with
 * Script beforehand; its action plays the user from inside the loop, and its until condition can
 * hold the loop open. Handlers and actions report back through locals captured by reference.
 * Window changes may arrive as messages, so many tests call ProcessMessages or WaitUntil before
 * they look. The Application object is shared, and the tests that need a modal loop skip
 * themselves once it has been terminated.
 */
#include "platform/vcl/Form.h"

#include "platform/vcl/ControlBar.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Splitter.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using vcl::testing::AnswerModal;
using vcl::testing::MouseClick;
using vcl::testing::PressKey;
using vcl::testing::Script;

namespace {

// A dialog with OK (default) and Cancel buttons.
struct Dialog {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // form and controls below are created with this owner, which also deletes them.
    TComponent owner{nullptr};
    TForm* form = new TForm(&owner);
    TButton* ok = new TButton(&owner);
    TButton* cancel = new TButton(&owner);
    TEdit* edit = new TEdit(&owner);
    Dialog() {
        form->setCaption("Dialog");
        for (TWinControl* c : std::vector<TWinControl*>{ok, cancel, edit})
            c->setParent(form);
        ok->SetBounds(10, 50, 75, 25);
        ok->setModalResult(mrOk);
        ok->setDefault(true);
        cancel->SetBounds(100, 50, 75, 25);
        cancel->setModalResult(mrCancel);
        cancel->setCancel(true);
    }
};

// Modal loops end at once in an application that was terminated: the tests of Run do that for good.
#define SKIP_WHEN_TERMINATED()                                                                               \
    if (Application->getTerminated()) GTEST_SKIP() << "the application was terminated by an earlier test"

// The point is relative to the control itself, so the 75 by 25 OK button is clicked at (37, 12)
// wherever it lies on the form.
void ClickCentre(TControl* c) {
    MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
}

} // namespace

TEST(Form, ClosingANormalFormRunsOnCloseAndHidesItUnlessTheHandlerSaysNone) {
    TComponent owner(nullptr);
    auto* form = new TForm(&owner);
    std::vector<std::string> events;
    // Captured by reference, so the test can change the answer of OnClose between one Close and
    // the next.
    TCloseAction next = caHide;
    form->OnShow = [&](TObject*) { events.push_back("show"); };
    form->OnCloseQuery = [&](TObject*, bool&) { events.push_back("query"); };
    form->OnClose = [&](TObject*, TCloseAction& action) {
        // The handler is offered hiding as the default action and overrides it by writing to the
        // parameter.
        EXPECT_EQ(action, caHide);
        events.push_back("close");
        action = next;
    };
    EXPECT_FALSE(form->getVisible());
    form->Show();
    EXPECT_TRUE(form->getVisible());
    // With caNone both handlers run but the form stays up, which is why the log holds two query
    // and close pairs for a single hide.
    next = caNone;
    form->Close();
    EXPECT_TRUE(form->getVisible());
    next = caHide;
    form->Close();
    EXPECT_FALSE(form->getVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"show", "query", "close", "query", "close"}));

    form->Show();
    // Empties the log so that whatever is in it afterwards was caused by the deletion.
    events.clear();
    // The form is deleted ahead of its owner, which drops it from its list and does not delete it
    // a second time.
    delete form; // deleting is not closing
    EXPECT_TRUE(events.empty());
}

// The main window maximises itself in OnShow and does its one-time set-up on the first resize.
TEST(Form, OnResizeFollowsTheFirstShowWithTheStateOnShowChose) {
    TComponent owner(nullptr);
    auto* form = new TForm(&owner);
    std::vector<std::string> log;
    form->OnShow = [&](TObject*) {
        log.push_back("show");
        // Changes the state while the form is still being shown, so the first resize has to report
        // the maximised size and not the one the form was made with.
        form->setWindowState(wsMaximized);
    };
    form->OnResize = [&](TObject*) { log.push_back("resize"); };
    form->Show();
    Application->ProcessMessages();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "show");
    // A missing resize makes at(1) throw, which fails the test instead of reading past the end of
    // the log.
    EXPECT_EQ(log.at(1), "resize");
    EXPECT_EQ(form->getWindowState(), wsMaximized);
    // Nine tenths leaves room for a window manager's borders: on a screen 1920 wide the form must
    // be wider than 1728.
    EXPECT_GT(form->getWidth(), Screen->getWidth() * 9 / 10) << "the fields follow the window";
}

TEST(Form, ShowModalReturnsTheResultOfTheButtonPressedAndHidesTheForm) {
    SKIP_WHEN_TERMINATED();
    struct Case {
        const char* why;
        std::function<void(Dialog&)> press;
        TModalResult expected;
    };
    const Case cases[] = {
        {"OK button", [](Dialog& d) { ClickCentre(d.ok); }, mrOk},
        {"Esc presses the Cancel button", [](Dialog& d) { PressKey(d.edit, VK_ESCAPE); }, mrCancel},
        {"Enter in an edit presses the default button", [](Dialog& d) { PressKey(d.edit, VK_RETURN); }, mrOk},
        {"Enter on a focused button presses that one", [](Dialog& d) { PressKey(d.cancel, VK_RETURN); },
         mrCancel},
        {"window button", [](Dialog& d) { d.form->Close(); }, mrCancel},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so no modal result or focus is carried over from the one
        // before.
        Dialog d;
        // The reply gives no result of its own (mrNone), so the value ShowModal returns has to
        // come from the simulated click or key.
        Script(AnswerModal(mrNone, [&] { c.press(d); }));
        EXPECT_EQ(d.form->ShowModal(), c.expected) << c.why;
        EXPECT_FALSE(d.form->getVisible()) << c.why;
        EXPECT_EQ(vcl::testing::LastShown().kind, vcl::testing::WindowKind::ModalForm);
        EXPECT_EQ(vcl::testing::LastShown().caption, "Dialog");
    }
}

TEST(Form, OkHandlerThatResetsModalResultKeepsTheDialogOpen) {
    SKIP_WHEN_TERMINATED();
    Dialog d;
    int tries = 0;
    d.ok->OnClick = [&](TObject*) {
        // The button stores its modal result before it calls OnClick; that order is what lets the
        // handler take the result back and keep the loop going.
        EXPECT_EQ(d.form->getModalResult(), mrOk) << "given before the handler";
        ++tries;
        d.form->setModalResult(mrNone); // an invalid entry
    };
    int polls = 0;
    // The action clicks OK once, and the handler refuses it. The mrOk of the reply itself ends the
    // loop later, when until is satisfied.
    vcl::testing::Reply reply = AnswerModal(mrOk, [&] { ClickCentre(d.ok); });
    // Asked repeatedly while the loop runs: it answers false on the first two polls and true on
    // the third, so the form is seen open after the refused click.
    reply.until = [&] {
        EXPECT_TRUE(d.form->getVisible()) << "still open while the loop runs";
        return ++polls >= 3;
    };
    Script(reply);
    EXPECT_EQ(d.form->ShowModal(), mrOk);
    // A single try shows that the final mrOk came from the reply and not from a second click.
    EXPECT_EQ(tries, 1);
}

TEST(Form, ShowModalBlocksTheWindowsShownBeforeButNotThoseItOpens) {
    SKIP_WHEN_TERMINATED();
    TComponent owner(nullptr);
    auto* main = new TForm(&owner);
    auto* mainButton = new TButton(&owner);
    mainButton->setParent(main);
    int mainClicks = 0, toolClicks = 0;
    mainButton->OnClick = [&](TObject*) { ++mainClicks; };
    // Has to be shown before ShowModal, because the blocking applies to the windows already on
    // screen when the modal form opens.
    main->Show();

    Dialog d;
    auto* tool = new TForm(&owner);
    auto* toolButton = new TButton(&owner);
    toolButton->setParent(tool);
    toolButton->OnClick = [&](TObject*) { ++toolClicks; };

    // Both clicks happen inside the loop: the one on the older window must be lost, while the one
    // on the window opened just before it must arrive.
    Script(AnswerModal(mrOk, [&] {
        ClickCentre(mainButton);
        tool->Show(); // opened from the dialog
        ClickCentre(toolButton);
    }));
    EXPECT_EQ(d.form->ShowModal(), mrOk);
    EXPECT_EQ(mainClicks, 0);
    EXPECT_EQ(toolClicks, 1);
    // The same click as inside the loop, now after it has ended, so the difference in the count is
    // due to the modal form alone.
    ClickCentre(mainButton);
    EXPECT_EQ(mainClicks, 1) << "unblocked again";
}

// A tool window that takes the focus back when it loses it must leave it to a box or dialog it opened.
TEST(Form, AWindowBlockedByAModalWindowShownAfterItCannotTakeTheFocus) {
    SKIP_WHEN_TERMINATED();
    TComponent owner(nullptr);
    auto* before = new TForm(&owner);
    auto* after = new TForm(&owner);
    before->Show();
    ASSERT_TRUE(before->CanFocus());

    // Starts with the value the check rejects, so an action that is never run fails the test.
    bool inBox = true;
    vcl::testing::Reply box = vcl::testing::Answer(IDOK);
    // Runs while the message box is open; asking after ShowMessage has returned would miss the
    // blocked state.
    box.act = [&] { inBox = before->CanFocus(); };
    Script(box);
    ShowMessage("a message");
    EXPECT_FALSE(inBox) << "behind a message box";
    EXPECT_TRUE(before->CanFocus()) << "once the box is gone";

    Dialog d;
    // Again both start at the wrong answer: the action has to turn inDialog to false and opened to
    // true.
    bool inDialog = true, opened = false;
    Script(AnswerModal(mrOk, [&] {
        inDialog = before->CanFocus();
        after->Show(); // opened from the dialog
        opened = after->CanFocus();
    }));
    d.form->ShowModal();
    EXPECT_FALSE(inDialog) << "behind a modal form";
    EXPECT_TRUE(opened) << "a window shown after the modal form is not blocked by it";
    EXPECT_TRUE(before->CanFocus());
}

TEST(Form, AMessageBoxOrModalFormGivesTheActivationBackToTheWindowThatHadIt) {
    SKIP_WHEN_TERMINATED();
    TComponent owner(nullptr);
    auto* first = new TForm(&owner);
    auto* second = new TForm(&owner);
    auto* edit = new TEdit(&owner);
    edit->setParent(second);
    first->Show();
    second->Show();
    second->BringToFront();
    edit->SetFocus();
    // Activation is delivered through messages, so they are served before the state is relied on.
    Application->ProcessMessages();
    ASSERT_TRUE(second->getActive());

    bool activeInBox = true;
    vcl::testing::Reply box = vcl::testing::Answer(IDOK);
    box.act = [&] {
        // Lets the loss of activation reach the form while the box is still open; without it the
        // form could still report itself active.
        Application->ProcessMessages();
        activeInBox = second->getActive();
    };
    Script(box);
    ShowMessage("a message");
    Application->ProcessMessages();
    EXPECT_FALSE(activeInBox) << "the box has it meanwhile";
    EXPECT_TRUE(second->getActive()) << "after the box";
    // Activation and focus are checked apart: the window may be active again without the focus
    // being back in the edit it was taken from.
    EXPECT_TRUE(edit->Focused());

    Dialog d;
    // No action is needed here, as opening and closing the modal form is enough to move the
    // activation away and back.
    Script(AnswerModal(mrOk));
    d.form->ShowModal();
    Application->ProcessMessages();
    EXPECT_TRUE(second->getActive()) << "after a modal form";
    EXPECT_TRUE(edit->Focused());
}

TEST(Form, TimersKeepFiringInsideAModalLoop) {
    SKIP_WHEN_TERMINATED();
    // The timer has to fire by itself during the modal loop, since nothing in this test steps it.
    vcl::testing::UseSteppedTimers(false);
    Dialog d;
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.setInterval(1);
    vcl::testing::Reply reply = AnswerModal(mrOk);
    // Nothing but OnTimer raises ticks, so the loop can end only if it serves the timer while the
    // form is open.
    reply.until = [&] { return ticks >= 3; };
    Script(reply);
    EXPECT_EQ(d.form->ShowModal(), mrOk);
    EXPECT_GE(ticks, 3);
}

TEST(Form, ModalFormWithoutAScriptedAnswerFailsTheTestAndIsCancelled) {
    SKIP_WHEN_TERMINATED();
    Dialog d;
    TModalResult result = mrNone;
    // The macro passes if the statement records one non-fatal failure containing this text.
    // ShowModal must therefore report the missing reply and still return, so that result can be
    // checked afterwards.
    EXPECT_NONFATAL_FAILURE(result = d.form->ShowModal(), "no scripted answer for modal form");
    EXPECT_EQ(result, mrCancel);
}

TEST(Form, KeysGoToOnShortCutThenMenuThenKeyPreviewThenTheControl) {
    TComponent owner(nullptr);
    auto* form = new TForm(&owner);
    auto* edit = new TEdit(&owner);
    edit->setParent(form);
    auto* menu = new TMainMenu(&owner);
    auto* file = new TMenuItem(&owner);
    auto* open = new TMenuItem(&owner);
    auto* hidden = new TMenuItem(&owner);
    auto* stop = new TMenuItem(&owner);
    menu->getItems()->Add(file);
    for (TMenuItem* item : {open, hidden, stop})
        file->Add(item);
    // Each shortcut stands for one stage: Alt+O reaches a visible item, Down an invisible one, and
    // Esc an item that the form's OnShortCut forestalls.
    open->setShortCut(ShortCut('O', TShiftState() << ssAlt));
    hidden->setShortCut(ShortCut(VK_DOWN, TShiftState()));
    // Invisible is not disabled: the Down key still runs this item, as "hidden" in the log shows.
    hidden->setVisible(false);
    stop->setShortCut(ShortCut(VK_ESCAPE, TShiftState()));
    form->setMenu(menu);
    form->setKeyPreview(true);

    std::vector<std::string> log;
    open->OnClick = [&](TObject*) { log.push_back("open"); };
    hidden->OnClick = [&](TObject*) { log.push_back("hidden"); };
    stop->OnClick = [&](TObject*) { log.push_back("stop item"); };
    form->OnShortCut = [&](TWMKey& msg, bool& handled) {
        if (msg.CharCode == VK_ESCAPE) {
            log.push_back("shortcut handler");
            // Setting handled stops the key here, so neither the menu item with the same shortcut
            // nor the controls see it, and "stop item" stays out of the log.
            handled = true;
        }
    };
    form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        log.push_back("preview " + std::to_string(key));
        // Zeroing the key consumes it: for X the log gets "preview 88" but no "edit 88", and no
        // character is typed.
        if (key == 'X') key = 0;
    };
    edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { log.push_back("edit " + std::to_string(key)); };
    form->Show();

    // The keys are sent in the order of the expected log: Esc ends at the handler, Alt+O and Down
    // at the menu, and the later ones travel through the preview.
    PressKey(edit, VK_ESCAPE);
    PressKey(edit, 'O', TShiftState() << ssAlt);
    PressKey(edit, VK_DOWN);
    // Alt+O gave "open" just before; once the item is disabled the same key gives "preview 79" and
    // "edit 79", 79 being the code of O.
    open->setEnabled(false);
    PressKey(edit, 'O', TShiftState() << ssAlt); // a disabled item leaves the key to the controls
    PressKey(edit, 'X');
    PressKey(edit, 'Y');
    EXPECT_EQ(log, (std::vector<std::string>{"shortcut handler", "open", "hidden", "preview 79", "edit 79",
                                             "preview 88", "preview 89", "edit 89"}));
    // The typed text is lower case because Y was pressed without Shift, although the key code 89
    // is that of the capital letter.
    EXPECT_EQ(edit->getText().str(), "y") << "X was taken by the preview, Alt+O types nothing";
}

TEST(Form, MainFormShortcutsWorkFromOtherFormsUnlessAModalFormBlocksThem) {
    SKIP_WHEN_TERMINATED();
    TComponent owner(nullptr);
    auto* main = new TForm(&owner);
    auto* menu = new TMainMenu(&owner);
    auto* item = new TMenuItem(&owner);
    menu->getItems()->Add(item);
    item->setShortCut(ShortCut('S', TShiftState() << ssAlt));
    int runs = 0;
    item->OnClick = [&](TObject*) { ++runs; };
    main->setMenu(menu);
    // Makes this form's menu the one consulted for keys pressed in other forms; it is a setting of
    // the shared Application and is undone at the end.
    Application->setMainForm(main);
    main->Show();
    auto* panel = new TForm(&owner);
    panel->Show();

    // The panel has no menu, so the run counted here can only come from the main form's item.
    PressKey(panel, 'S', TShiftState() << ssAlt);
    EXPECT_EQ(runs, 1);
    Dialog d;
    // The same key inside a modal form must leave the count at 1.
    Script(AnswerModal(mrOk, [&] { PressKey(d.edit, 'S', TShiftState() << ssAlt); }));
    d.form->ShowModal();
    EXPECT_EQ(runs, 1);
    // The form dies with its owner at the end of the test while Application lives on, so the
    // pointer has to be cleared first.
    Application->setMainForm(nullptr);
}

TEST(Form, MdiChildrenCascadeTileAndHidingTheActiveOneActivatesAnother) {
    TComponent owner(nullptr);
    auto* frame = new TForm(&owner);
    frame->setFormStyle(fsMDIForm);
    frame->SetBounds(0, 0, 800, 600);
    frame->Show();
    std::vector<TForm*> children;
    for (int i = 0; i < 3; ++i) {
        auto* child = new TForm(&owner);
        child->setFormStyle(fsMDIChild);
        child->SetBounds(0, 0, 200, 150);
        // The children are never shown explicitly; taking the fsMDIChild style is enough to make
        // them visible.
        children.push_back(child);
    }
    auto* hidden = new TForm(&owner);
    hidden->setFormStyle(fsMDIChild);
    hidden->Hide();
    // The hidden child counts as well: three visible ones and this one give 4.
    ASSERT_EQ(frame->getMDIChildCount(), 4);
    EXPECT_TRUE(children[0]->getVisible()) << "an MDI child is shown from the start";

    // Cascading moves each window right of and below the one before and leaves the last on top as
    // the active one.
    frame->Cascade();
    EXPECT_LT(children[0]->getLeft(), children[1]->getLeft());
    EXPECT_LT(children[1]->getTop(), children[2]->getTop());
    EXPECT_EQ(children[2]->getWidth(), 200) << "sizes are kept";
    EXPECT_EQ(frame->getActiveMDIChild(), children[2]);

    frame->Tile();
    EXPECT_EQ(children[0]->getTop(), 0);
    // Allows one pixel of overlap: with the first child at 0 and 200 high, the second may start at
    // 199 or lower.
    EXPECT_GT(children[1]->getTop(), children[0]->getTop() + children[0]->getHeight() - 2);
    EXPECT_GT(children[0]->getWidth(), 700) << "three windows: one per row, full width";
    EXPECT_FALSE(hidden->getVisible()) << "tile leaves hidden windows alone";

    // Hides the child that is active, so the frame has to pick another one and must neither keep
    // this one nor be left with none.
    children[2]->Hide();
    ASSERT_NE(frame->getActiveMDIChild(), nullptr);
    EXPECT_NE(frame->getActiveMDIChild(), children[2]);

    children[0]->setWindowState(wsMinimized);
    children[1]->setWindowState(wsMinimized);
    // Minimised children are lined up from the left edge in one row, so the second starts where
    // the first ends.
    frame->ArrangeIcons();
    EXPECT_EQ(children[0]->getLeft(), 0);
    EXPECT_EQ(children[1]->getLeft(), children[0]->getWidth());
    EXPECT_EQ(children[0]->getTop(), children[1]->getTop());

    // A deleted child must leave the frame's list; the hidden one is still in it, hence 3.
    delete children[1];
    EXPECT_EQ(frame->getMDIChildCount(), 3);
}

TEST(Form, TileFromTheFramesFirstResizeArrangesItsChildren) {
    // As a program's main window tiles its graph windows while it is being shown.
    TComponent owner(nullptr);
    auto* frame = new TForm(&owner);
    frame->setFormStyle(fsMDIForm);
    frame->SetBounds(0, 0, 800, 600);
    std::vector<TForm*> children;
    for (int i = 0; i < 2; ++i) {
        children.push_back(new TForm(&owner));
        children.back()->setFormStyle(fsMDIChild);
        children.back()->SetBounds(0, 0, 200, 150);
    }
    int resizes = 0;
    frame->OnResize = [&](TObject*) {
        // Tiles on the first resize alone. Later resizes only raise the count, so the layout
        // checked below does not come from a handler that tiles over and over.
        if (resizes++ == 0) frame->Tile();
    };
    frame->Show();
    // Serves the messages that bring the resize and any layout put off until the loop turns.
    Application->ProcessMessages();
    ASSERT_GT(resizes, 0);
    EXPECT_GT(children[0]->getWidth(), 700);
    EXPECT_GT(children[1]->getTop(), children[0]->getTop() + children[0]->getHeight() - 2);
}

TEST(Form, AFrameTiledBeforeItIsShownTilesOnceTheLoopTurns) {
    TComponent owner(nullptr);
    auto* frame = new TForm(&owner);
    frame->setFormStyle(fsMDIForm);
    frame->SetBounds(0, 0, 800, 600);
    std::vector<TForm*> children;
    for (int i = 0; i < 2; ++i) {
        auto* child = new TForm(&owner);
        child->setFormStyle(fsMDIChild);
        child->SetBounds(0, 0, 200, 150);
        children.push_back(child);
    }
    // A main window's first resize comes before it is on screen, its area still without a size.
    frame->Tile();
    // Asking twice before the frame is shown must have the same effect as asking once.
    frame->Tile();
    frame->Show();
    Application->ProcessMessages();
    EXPECT_GT(children[0]->getWidth(), 700) << "one per row, full width";
    EXPECT_GE(children[1]->getTop(), children[0]->getTop() + children[0]->getHeight() - 2);

    // Maximised by the window manager after the first tile: tiled again over the larger area.
    frame->Hide();
    frame->setWindowState(wsMaximized);
    frame->Tile();
    frame->Show();
    // The window manager maximises in its own time, so the state is waited for and not read
    // straight after Show.
    ASSERT_TRUE(vcl::testing::WaitUntil([&] { return frame->getWindowState() == wsMaximized; }, 5000));
    // True once the children span the client area to within 20 pixels: the first in width, the
    // second, in the bottom row, down to the lower edge.
    const auto filled = [&] {
        return children[0]->getWidth() >= frame->getClientWidth() - 20 &&
               children[1]->getTop() + children[1]->getHeight() >= frame->getClientHeight() - 20;
    };
    // The new layout may come later than the new state, so it gets a wait of its own.
    EXPECT_TRUE(vcl::testing::WaitUntil(filled, 5000));

    // Deleted before the loop turns: nothing is left to tile.
    auto* other = new TForm(nullptr);
    other->setFormStyle(fsMDIForm);
    other->Tile();
    // Goes while its tile request may still be pending; serving the messages next must not touch
    // the deleted frame.
    delete other;
    Application->ProcessMessages();
}

TEST(Form, MdiChildWithoutAFrameIsRefused) {
    TForm child(nullptr);
    // The style is refused as a whole: the exception leaves the form as fsNormal and not half
    // turned into a child.
    EXPECT_THROW(child.setFormStyle(fsMDIChild), EInvalidOperation);
    EXPECT_EQ(child.getFormStyle(), fsNormal);
}

TEST(Form, AlignedControlsShareTheClientAreaInTheirPositionOrder) {
    TComponent owner(nullptr);
    auto* form = new TForm(&owner);
    form->SetBounds(0, 0, 400, 300);
    auto* bar = new TControlBar(&owner);
    auto* status1 = new TStatusBar(&owner);
    auto* status2 = new TStatusBar(&owner);
    auto* tree = new TPanel(&owner);
    auto* splitter = new TSplitter(&owner);
    auto* rest = new TPanel(&owner);
    bar->setAlign(alTop);
    bar->setHeight(50);
    status2->SetBounds(0, 250, 10, 30); // the lower one, whatever order they were made in
    status1->SetBounds(0, 200, 10, 30);
    tree->SetBounds(0, 0, 189, 10);
    tree->setAlign(alLeft);
    // Placed at the right edge of the tree, which is 189 wide. Controls on the same side are lined
    // up by position, so this puts the splitter after the tree.
    splitter->setLeft(189);
    rest->setAlign(alClient);
    for (TControl* c : std::vector<TControl*>{bar, status2, status1, tree, splitter, rest})
        c->setParent(form);

    // Measured and not assumed to be 300, as the client area may be smaller than the form.
    const int h = form->getClientHeight();
    EXPECT_EQ(status2->getTop(), h - 30);
    EXPECT_EQ(status1->getTop(), h - 60);
    EXPECT_EQ(tree->getTop(), 50);
    // The bar takes 50 at the top and the status bars 30 each at the bottom, which leaves h - 50 -
    // 60 = h - 110.
    EXPECT_EQ(tree->getHeight(), h - 110);
    EXPECT_EQ(splitter->getLeft(), 189);
    // The splitter is 3 wide, so the panel filling the rest starts at 189 + 3 = 192.
    EXPECT_EQ(rest->getLeft(), 192);
    EXPECT_EQ(rest->getWidth(), 400 - 192);

    // Dragging widens the tree from 189 to 209, and the splitter and the remaining panel move
    // along: 209 + 3 = 212.
    splitter->DragBy(20);
    EXPECT_EQ(tree->getWidth(), 209);
    EXPECT_EQ(rest->getLeft(), 212);
    tree->Hide();
    EXPECT_EQ(splitter->getLeft(), 0) << "hidden controls take no room";
}

// A window manager may resize a window twice before the program reads the first notice; the toolkit then
// hands the first notice on with its own size while the window already has the last one.
TEST(Form, AlignedControlsFollowTheLastSizeTheWindowSystemGave) {
    TComponent owner(nullptr);
    auto* form = new TForm(&owner);
    form->SetBounds(100, 100, 400, 300);
    auto* lower = new TStatusBar(&owner);
    auto* upper = new TStatusBar(&owner);
    auto* rest = new TPanel(&owner);
    // The status bars need no such call: they align to the bottom by default, and this panel gets
    // what they leave.
    rest->setAlign(alClient);
    for (TControl* c : std::vector<TControl*>{lower, upper, rest})
        c->setParent(form);
    std::vector<std::pair<int, int>> resized;
    form->OnResize = [&](TObject*) { resized.emplace_back(form->getWidth(), form->getHeight()); };
    form->Show();
    Application->ProcessMessages();
    // Read back from the screen because the window need not be where SetBounds asked; the new
    // rectangles below start from this corner.
    const TRect at = vcl::testing::ScreenRect(form);
    ASSERT_EQ(at.Width(), 400);

    // Both sizes are given in one call, 600 by 400 and then 800 by 500, before any message is
    // served. A layout done from the first notice would stop at 600.
    vcl::testing::ResizeByWindowSystem(form, {TRect(at.Left, at.Top, at.Left + 600, at.Top + 400),
                                              TRect(at.Left, at.Top, at.Left + 800, at.Top + 500)});
    Application->ProcessMessages();

    EXPECT_EQ(form->getWidth(), 800);
    EXPECT_EQ(form->getHeight(), 500);
    ASSERT_FALSE(resized.empty());
    // Looks at the last entry alone, so an earlier OnResize with another size is allowed.
    EXPECT_EQ(resized.back(), std::make_pair(800, 500)) << "OnResize saw the last size";
    // Compares rectangles on the screen, since a control's fields could be right while its window
    // is still in the old place.
    const TRect bottom = vcl::testing::ScreenRect(lower);
    EXPECT_EQ(bottom.Bottom, vcl::testing::ScreenRect(form).Bottom);
    EXPECT_EQ(bottom.Width(), 800);
    EXPECT_EQ(vcl::testing::ScreenRect(upper).Bottom, bottom.Top);
    EXPECT_EQ(rest->getHeight(), 500 - lower->getHeight() - upper->getHeight());
}

TEST(Form, ACaptureGoesIntoAFolderThatDoesNotExistYet) {
    // The first test of a run to write a picture of its kind meets no folder for it.
    TempDir dir;
    TComponent owner(nullptr);
    auto* form = new TForm(&owner);
    form->SetBounds(0, 0, 120, 80);
    form->Show();
    Application->ProcessMessages();
    // Two folder levels are missing below the temporary one, so creating just the last would not
    // be enough.
    const std::string png = (dir.path() / "pictures" / "of" / "form.png").string();
    EXPECT_TRUE(vcl::testing::SaveCapture(form, AnsiString::FromUtf8(png)));
    EXPECT_TRUE(std::filesystem::exists(png));
}
