// The print settings dialog through its own controls: the graph lists built from the windows shown, the move
// buttons, the checks of OK in their order, the customer logo and text, and what reaches "Entorno.cfg"
// (read back at its offsets). Then the print command through the dispatcher, and a picture of the dialog
// kept beside the test binary ("capturas/").

#include "shell/DialogConfigImpresion.h"
#include "tests/shell/ProgramaConArchivos.h"

#include "charts/Graficos.h"
#include "charts/Impresion.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Keys.h"
#include "records/Textos.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>

namespace {

using vcl::testing::Answer;
using vcl::testing::AnswerModal;
using vcl::testing::ChooseFile;
using vcl::testing::Script;
using vcl::testing::WindowKind;

// The tests set up the global settings and graph windows, open the dialog with a scripted reply
// that works its controls, and then compare the settings in memory with the bytes written to disk.
// The first fixture builds this state by itself in a temporary folder, while the second runs the
// print command on the whole program. Replies are used up in the order in which windows open, so
// each must be queued before the click or constructor that opens its window. A dialog that refuses
// OK stays open and is cancelled by the fallback reply, which is how a refusal is told from an
// acceptance.
constexpr TColor kColorLogo = static_cast<TColor>(0x3060C0);

// Returns the window ids in list order, read from the item data, so a test can compare both
// content and order in one step.
std::vector<int> Ids(const TListBox* lista) {
    std::vector<int> ids;
    for (int i = 0; i < lista->getCount(); ++i) {
        ids.push_back(lista->getItemData(i));
        // The caption goes with its id.
        EXPECT_EQ(lista->getItems()->getString(i), NombresGraficos[lista->getItemData(i)]);
    }
    return ids;
}

void Pulsar(TControl* control) {
    vcl::testing::MouseClick(control, mbLeft, TShiftState(), control->getWidth() / 2,
                             control->getHeight() / 2);
}

// The user's choice of the entry above or below, as one key stroke of its own.
void Elegir(TComboBox* lista, WORD tecla) {
    // The key may leave messages queued; they are handled here, so the lists are up to date when
    // the caller reads them.
    vcl::testing::PressKey(lista, tecla);
    Application->ProcessMessages();
}

// Ctrl-clicks on the items of these ids, so each joins the highlight.
void Resaltar(TListBox* lista, std::initializer_list<int> ids) {
    // The clicks follow the order of ids, not that of the list, which lets a test show that click
    // order does not matter.
    for (int id : ids)
        for (int i = 0; i < lista->getCount(); ++i)
            if (lista->getItemData(i) == id) {
                const TRect r = lista->ItemRect(i);
                // A Ctrl-click toggles an item, so an id that is already highlighted would lose
                // its highlight.
                vcl::testing::MouseClick(lista, mbLeft, TShiftState() << ssCtrl, r.Left + 5,
                                         (r.Top + r.Bottom) / 2);
            }
}

// English settings in a folder of their own, nothing saved yet, and the twenty graph windows captioned with
// their English titles, hidden until a test shows them.
class DialogConfigImpresionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both paths are taken before the current folder changes; afterwards the pictures would
        // land in the temporary folder.
        capturas = std::filesystem::current_path() / "capturas";
        previo = std::filesystem::current_path();
        // The folder changes before the settings object is created, and the tests then look for
        // "Entorno.cfg" and "ImagenImpr.jpg" in dir.
        std::filesystem::current_path(dir.path());
        Entorno = new TEntorno();
        // Language 0 is set explicitly, because the expected captions and messages are the English
        // ones.
        Entorno->Config.Idioma = 0;
        for (int id = 0; id < kCantVentanasGraficos; ++id) {
            // The component ventanas owns the forms; the global table only borrows the pointers.
            auto* ventana = new TForm(&ventanas);
            ventana->SetBounds(0, 0, 120, 80);
            ventana->setCaption(NombresGraficos[id]);
            VentanasGraficos[id] = ventana;
        }
    }
    // The table is cleared because the forms die with ventanas, after this method, and would leave
    // dangling pointers. The old folder is restored here so that the process no longer stands in
    // dir's folder when dir is destroyed.
    void TearDown() override {
        for (TForm*& ventana : VentanasGraficos)
            ventana = nullptr;
        delete Entorno;
        Entorno = nullptr;
        std::filesystem::current_path(previo);
    }

    // Only windows that are visible are offered by the dialog, so this decides what its lists can
    // hold.
    void Mostrar(std::initializer_list<int> ids) {
        for (int id : ids)
            VentanasGraficos[id]->Show();
    }
    // Sets the stored selection in memory only, with nothing written to disk. The ids must fit the
    // record's array, and entries beyond the count keep their old values.
    void Guardados(int grupo, std::initializer_list<int> ids) {
        Entorno->Config.TipoGraficosImpresion = static_cast<std::int16_t>(grupo);
        Entorno->Config.CantGraficosImpresion = static_cast<std::int16_t>(ids.size());
        std::copy(ids.begin(), ids.end(), Entorno->Config.GraficosImpresion);
    }

    // The dialog shown modally; act works on its controls. The result says whether OK closed it: a dialog
    // still open after act is cancelled.
    TModalResult Abrir(const std::function<void(TDialogConfigImpresion&)>& act) {
        // The dialog is built before its reply is queued: a message shown by the constructor would
        // otherwise take the reply meant for the dialog.
        TDialogConfigImpresion dialogo(Application);
        Script(AnswerModal(mrCancel, [&] { act(dialogo); }));
        return dialogo.ShowModal();
    }

    // A 60 x 40 bitmap of one colour in the folder.
    std::string Bitmap(const std::string& nombre) const {
        TBitmap bmp;
        bmp.setSize(60, 40);
        TCanvas lienzo(&bmp);
        // A TColor keeps red in its lowest byte, so 0x3060C0 is red 0xC0, green 0x60 and blue
        // 0x30.
        lienzo.getBrush()->setColor(kColorLogo);
        lienzo.FillRect(TRect(0, 0, 60, 40));
        bmp.SaveToFile(AnsiString::FromUtf8(dir.file(nombre)));
        return dir.file(nombre);
    }
    // Checks the logo box and loads the file through "Load..."; a file that cannot be read shows an error.
    static void CargarLogo(TDialogConfigImpresion& d, const std::string& archivo, bool ilegible = false) {
        // A click toggles the box, so it is made only when the box is clear; the load button is
        // disabled until the box is checked.
        if (!d.CheckBoxLogoCliente->getChecked()) Pulsar(d.CheckBoxLogoCliente);
        Script(ChooseFile(WindowKind::PictureDialog, AnsiString::FromUtf8(archivo)));
        // The error box opens after the file dialog, so its answer is queued second.
        if (ilegible) Script(Answer(IDOK));
        Pulsar(d.ButtonCargarLogoCliente);
    }

    // The offsets the tests read are: 304 the logo flag (one byte), 312 the height (double), 320
    // the legend columns (32 bits), 324 the group and 326 the graph count (16 bits each), 328
    // onwards the ids at 4 bytes each, 2056 the length of the customer text and 2060 the text
    // itself.
    RecordBytes Guardado() const {
        RecordBytes cfg;
        cfg.append(dir.read("Entorno.cfg"));
        return cfg;
    }
    // Each message row takes two table entries, and the even one is the text for language 0: row
    // 81 is entry 162.
    static std::string Enmarcado(int fila) { return Mensajes[2 * fila].str(); }

    TempDir dir;
    std::filesystem::path previo, capturas;
    // Declared last and so destroyed first: the forms are gone before the folder is.
    TComponent ventanas{nullptr};
};

TEST_F(DialogConfigImpresionTest, OpensWithTheSettingsInItsCaptionsAndControls) {
    Entorno->Config.AlturaGraficoImpresion = 33.333333;
    Entorno->Config.ColumnasLeyenda = 3;
    // Group 1 is the second entry, so a dialog that ignored the setting and stayed on the first
    // would be noticed.
    Entorno->Config.TipoGraficosImpresion = 1;
    Entorno->TextoCliente = "Acme\r\nPlanta 2";
    Abrir([](TDialogConfigImpresion& d) {
        EXPECT_EQ(d.getCaption(), "Print configuration");
        EXPECT_EQ(d.LabelTipoGraf->getCaption(), "Graphs:");
        EXPECT_EQ(d.LabelGrafSelected->getCaption(), "Selected graphs:");
        EXPECT_EQ(d.LabelGrafDisponibles->getCaption(), "Available graphs:");
        EXPECT_EQ(d.GroupBoxDisposicion->getCaption(), "Layout");
        EXPECT_EQ(d.LabelGraphHight->getCaption(), "Graph height (%):");
        EXPECT_EQ(d.LabelLeyCol->getCaption(), "Legend columns:");
        EXPECT_EQ(d.CheckBoxLogoCliente->getCaption(), "Image");
        EXPECT_EQ(d.ButtonCargarLogoCliente->getCaption(), "Load...");
        const std::vector<std::string> grupos{"Frequency test", "Static test", "Customized curve test",
                                              "Frequency and stroke test", "File"};
        ASSERT_EQ(d.ComboBoxTipoGraf->getItems()->getCount(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d.ComboBoxTipoGraf->getItems()->getString(i).str(), grupos[i]);
        EXPECT_EQ(d.ComboBoxTipoGraf->getItemIndex(), 1);
        EXPECT_EQ(d.EditAltGraf->getText(), "33.333") << "five significant digits";
        EXPECT_EQ(d.ComboBoxCantCol->getText(), "3");
        EXPECT_EQ(d.MemoTextoCliente->getLines()->getCount(), 2);
        EXPECT_EQ(d.MemoTextoCliente->getLines()->getString(1), "Planta 2");
        EXPECT_EQ(d.OpenPictureDialog->getFilter(),
                  "All (*.jpg;*.bmp)|*.jpg;*.bmp|JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp");
        // The control holds its picture although it is hidden, so the width below can be read
        // without showing it.
        EXPECT_FALSE(d.ImageLogoCorvane->getVisible());
        EXPECT_EQ(d.ImageLogoCorvane->getPicture()->getWidth(), 241) << "our maker's logo";

        // The logo controls follow the box, also when the keyboard toggles it.
        EXPECT_FALSE(d.CheckBoxLogoCliente->getChecked());
        EXPECT_FALSE(d.ImageLogoCliente->getEnabled());
        EXPECT_FALSE(d.ButtonCargarLogoCliente->getEnabled());
        Pulsar(d.CheckBoxLogoCliente);
        EXPECT_TRUE(d.ImageLogoCliente->getEnabled());
        EXPECT_TRUE(d.ButtonCargarLogoCliente->getEnabled());
        d.CheckBoxLogoCliente->SetFocus();
        vcl::testing::PressKey(d.CheckBoxLogoCliente, VK_SPACE);
        EXPECT_FALSE(d.CheckBoxLogoCliente->getChecked());
        EXPECT_FALSE(d.ButtonCargarLogoCliente->getEnabled());
    });
}

TEST_F(DialogConfigImpresionTest, OkChecksHeightThenSelectionThenPictureAndStopsAtTheFirstFault) {
    // One row is one press of OK: the height typed, the faults added beforehand and the message
    // expected.
    struct Caso {
        const char* porque;
        const char* altura;
        bool sinSeleccion;
        bool logoSinImagen;
        int mensaje; // Mensajes row, or -1: accepted
    };
    // The last two rows combine faults to fix the order of the checks: "high" with both other
    // faults gives 82, and a valid 50 with the same two gives 84, not 83.
    const Caso casos[] = {
        {"80 is the top of the range", "80", false, false, -1},
        {"20 is the bottom", "20", false, false, -1},
        {"80.5 is above it", "80.5", false, false, 81},
        {"19.99 is below it", "19.99", false, false, 81},
        {"a word is no height", "high", false, false, 82},
        {"nor is an empty edit", "", false, false, 82},
        {"no graph selected", "50", true, false, 84},
        {"the logo box checked without a picture", "50", false, true, 83},
        {"the height comes before the selection", "high", true, true, 82},
        {"the selection before the picture", "50", true, true, 84},
    };
    Mostrar({3});
    // One visible, stored graph makes the dialog acceptable as it opens, so each refusal comes
    // from the fault its row adds.
    Guardados(0, {3});
    for (const Caso& c : casos) {
        vcl::testing::ResetResponder();
        // The accepted rows write this file; left in place, it would make the refused rows look as
        // if they had saved.
        std::filesystem::remove(dir.file("Entorno.cfg"));
        // Taken anew for each row, because the accepted rows change the settings: the height is 80
        // after the first and 20 after the second.
        const TConfigEntorno antes = Entorno->Config;
        const TModalResult r = Abrir([&](TDialogConfigImpresion& d) {
            d.EditAltGraf->setText(c.altura);
            if (c.sinSeleccion) Pulsar(d.ButtonQuitarTodo);
            if (c.logoSinImagen) Pulsar(d.CheckBoxLogoCliente);
            // A reply is queued only where a message is expected, so an unexpected one is counted
            // as unscripted and fails the check at the end of the loop.
            if (c.mensaje >= 0) Script(Answer(IDOK));
            Pulsar(d.ButtonOk);
        });
        if (c.mensaje < 0) {
            EXPECT_EQ(r, mrOk) << c.porque;
            ASSERT_TRUE(dir.exists("Entorno.cfg")) << c.porque;
            EXPECT_EQ(Guardado().get<double>(312), std::atof(c.altura)) << c.porque;
        } else {
            EXPECT_EQ(vcl::testing::LastShown().text.str(), Enmarcado(c.mensaje)) << c.porque;
            // The fallback mrCancel is returned only because OK left the dialog open.
            EXPECT_EQ(r, mrCancel) << c.porque << ": the dialog stays open";
            EXPECT_FALSE(dir.exists("Entorno.cfg")) << c.porque;
            EXPECT_EQ(std::memcmp(&antes, &Entorno->Config, sizeof antes), 0) << c.porque;
        }
        EXPECT_EQ(vcl::testing::UnscriptedWindows(), 0) << c.porque;
    }
}

TEST_F(DialogConfigImpresionTest, TheStoredSelectionShowsOnlyForItsGroupAndAnotherGroupIsStoredWithItsOwn) {
    // Windows 3, 4, 5 and 10 belong to group 0 and 12, 13 and 14 to group 1. Window 17 is visible
    // too but must appear in neither group's lists.
    Mostrar({3, 4, 5, 10, 12, 13, 14, 17});
    // Stored as 4 before 3, so that a list sorted by id could not pass for one in stored order.
    Guardados(0, {4, 3});
    const TModalResult r = Abrir([](TDialogConfigImpresion& d) {
        EXPECT_EQ(Ids(d.ListBoxGrafSelected), (std::vector<int>{4, 3})) << "in stored order";
        EXPECT_EQ(Ids(d.ListBoxGrafDisponibles), (std::vector<int>{5, 10})) << "shown ones of the group";

        Elegir(d.ComboBoxTipoGraf, VK_DOWN); // "Static test"
        EXPECT_EQ(Ids(d.ListBoxGrafSelected), std::vector<int>{});
        EXPECT_EQ(Ids(d.ListBoxGrafDisponibles), (std::vector<int>{12, 13, 14}));
        Elegir(d.ComboBoxTipoGraf, VK_UP);
        EXPECT_EQ(Ids(d.ListBoxGrafSelected), (std::vector<int>{4, 3})) << "back to the stored group";
        Elegir(d.ComboBoxTipoGraf, VK_DOWN);

        // Highlighted as 14 then 12, yet stored as 12 then 14: the move walks the list from the
        // top.
        Resaltar(d.ListBoxGrafDisponibles, {14, 12});
        Pulsar(d.ButtonAgregar);
        Pulsar(d.ButtonOk);
    });
    ASSERT_EQ(r, mrOk);
    const RecordBytes cfg = Guardado();
    EXPECT_EQ(cfg.get<std::int16_t>(324), 1);
    // The count is asserted first, since the ids after it mean something only up to that count.
    ASSERT_EQ(cfg.get<std::int16_t>(326), 2);
    EXPECT_EQ(cfg.get<std::int32_t>(328), 12) << "in list order";
    EXPECT_EQ(cfg.get<std::int32_t>(332), 14);
}

TEST_F(DialogConfigImpresionTest, AStoredWindowThatIsHiddenNowDropsOutAndIsNotStoredAgain) {
    Mostrar({3, 4, 10});
    // Window 5 is stored but hidden, and 4 is visible but not stored: the selection becomes 3 and
    // 10, only 4 is available, and OK then saves a count of 2.
    Guardados(0, {3, 5, 10});
    const TModalResult r = Abrir([](TDialogConfigImpresion& d) {
        EXPECT_EQ(Ids(d.ListBoxGrafSelected), (std::vector<int>{3, 10}));
        EXPECT_EQ(Ids(d.ListBoxGrafDisponibles), std::vector<int>{4});
        Pulsar(d.ButtonOk);
    });
    ASSERT_EQ(r, mrOk);
    const RecordBytes cfg = Guardado();
    ASSERT_EQ(cfg.get<std::int16_t>(326), 2);
    EXPECT_EQ(cfg.get<std::int32_t>(328), 3);
    EXPECT_EQ(cfg.get<std::int32_t>(332), 10);
}

TEST_F(DialogConfigImpresionTest, MoveButtonsAppendTheHighlightedItemsInTheirOrderWithTheirIds) {
    Mostrar({1, 2, 3, 4, 10});
    // With an empty stored selection, all the visible windows of the group start in the available
    // list.
    Guardados(0, {});
    Abrir([](TDialogConfigImpresion& d) {
        TListBox* sel = d.ListBoxGrafSelected;
        TListBox* disp = d.ListBoxGrafDisponibles;
        EXPECT_EQ(Ids(disp), (std::vector<int>{1, 2, 3, 4, 10}));
        Resaltar(disp, {4, 2});
        Pulsar(d.ButtonAgregar);
        EXPECT_EQ(Ids(sel), (std::vector<int>{2, 4})) << "list order, not click order";
        EXPECT_EQ(Ids(disp), (std::vector<int>{1, 3, 10}));
        Resaltar(disp, {3, 10});
        Pulsar(d.ButtonAgregar);
        EXPECT_EQ(Ids(sel), (std::vector<int>{2, 4, 3, 10})) << "appended at the end";
        // Taking 4 and 10 out of 2, 4, 3, 10 leaves 2, 3; the available list, which held only 1,
        // becomes 1, 4, 10.
        Resaltar(sel, {4, 10});
        Pulsar(d.ButtonQuitar);
        EXPECT_EQ(Ids(sel), (std::vector<int>{2, 3}));
        EXPECT_EQ(Ids(disp), (std::vector<int>{1, 4, 10}));
        Pulsar(d.ButtonQuitarTodo);
        EXPECT_EQ(Ids(sel), std::vector<int>{});
        // The returned items 2 and 3 go to the end; the list is not sorted again by id.
        EXPECT_EQ(Ids(disp), (std::vector<int>{1, 4, 10, 2, 3}));
        Pulsar(d.ButtonAgregarTodo);
        EXPECT_EQ(Ids(sel), (std::vector<int>{1, 4, 10, 2, 3}));
        EXPECT_EQ(Ids(disp), std::vector<int>{});
        // The available list is empty by now, so there is no highlight to act on.
        Pulsar(d.ButtonAgregar);
        EXPECT_EQ(sel->getCount(), 5) << "nothing highlighted moves nothing";
    });
}

TEST_F(DialogConfigImpresionTest, OkStoresTheLayoutTheLinesOfTheCustomerTextAndDefaultsForAnEmptyList) {
    Mostrar({3});
    Guardados(0, {3});
    Entorno->Config.ColumnasLeyenda = 0; // only in memory: a file never holds it
    const TModalResult r = Abrir([](TDialogConfigImpresion& d) {
        EXPECT_EQ(d.ComboBoxCantCol->getItemIndex(), -1);
        d.EditAltGraf->setText("62.5");
        d.MemoTextoCliente->SetFocus();
        vcl::testing::TypeText(d.MemoTextoCliente, "Acme S.A.");
        // Return is typed as a key of its own, so that the memo makes the line break, stored as
        // carriage return and line feed.
        vcl::testing::PressKey(d.MemoTextoCliente, VK_RETURN);
        vcl::testing::TypeText(d.MemoTextoCliente, "Planta 2");
        Pulsar(d.ButtonOk);
    });
    ASSERT_EQ(r, mrOk);
    EXPECT_EQ(Entorno->TextoCliente.str(), "Acme S.A.\r\nPlanta 2");
    const RecordBytes cfg = Guardado();
    EXPECT_EQ(cfg.get<std::uint8_t>(304), 0);
    EXPECT_EQ(cfg.get<double>(312), 62.5);
    EXPECT_EQ(cfg.get<std::int32_t>(320), 2) << "no column count chosen: the default";
    // 9 characters, 2 for the line break and 8 more make 19.
    ASSERT_EQ(cfg.get<std::uint32_t>(2056), 19u);
    // Reading to the end of the file also proves that nothing follows the text: the file ends at
    // 2060 + 19 = 2079 bytes.
    EXPECT_EQ(std::string(cfg.bytes().begin() + 2060, cfg.bytes().end()), "Acme S.A.\r\nPlanta 2");
}

TEST_F(DialogConfigImpresionTest, ALogoFileThatCannotBeLoadedSwitchesTheOptionOffAndSavesAtOnce) {
    for (bool existe : {false, true}) {
        vcl::testing::ResetResponder();
        std::filesystem::remove(dir.file("Entorno.cfg"));
        // The first round has no logo file at all; the second has one that begins like a JPEG but
        // breaks off at once.
        if (existe) dir.write("ImagenImpr.jpg", {0xFF, 0xD8, 0xFF, 0x00, 0x13});
        // Set again in each round, because the round before has switched it off.
        Entorno->Config.ImprimirLogoCliente = 1;
        // The constructor itself loads the logo and shows the message, so the answer must be
        // waiting before the dialog is built.
        Script(Answer(IDOK));
        TDialogConfigImpresion d(Application);
        EXPECT_EQ(vcl::testing::LastShown().text.str(), Enmarcado(80)) << existe;
        EXPECT_FALSE(d.CheckBoxLogoCliente->getChecked());
        EXPECT_FALSE(d.ButtonCargarLogoCliente->getEnabled());
        EXPECT_EQ(Entorno->Config.ImprimirLogoCliente, 0);
        ASSERT_TRUE(dir.exists("Entorno.cfg")) << "saved before any answer";
        EXPECT_EQ(Guardado().get<std::uint8_t>(304), 0);
    }
}

TEST_F(DialogConfigImpresionTest, ABitmapLoadedIsWrittenAsTheJpegLogoOnOkAndShownNextTime) {
    Mostrar({3});
    Guardados(0, {3});
    const std::string bmp = Bitmap("logo.bmp");
    const TModalResult r = Abrir([&](TDialogConfigImpresion& d) {
        CargarLogo(d, bmp);
        EXPECT_EQ(vcl::testing::LastShown().filter.str(),
                  "All (*.jpg;*.bmp)|*.jpg;*.bmp|JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp");
        EXPECT_FALSE(dir.exists("ImagenImpr.jpg")) << "only OK writes the logo file";
        Pulsar(d.ButtonOk);
    });
    ASSERT_EQ(r, mrOk);
    const std::vector<unsigned char> jpg = dir.read("ImagenImpr.jpg");
    ASSERT_GT(jpg.size(), 3u);
    // The bytes FF D8 open every JPEG file, so the bitmap was converted and not merely copied
    // under the new name.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    EXPECT_EQ(Guardado().get<std::uint8_t>(304), 1);

    // Opened again, the logo is back in its lowered panel; the picture shows it there.
    Abrir([&](TDialogConfigImpresion& d) {
        EXPECT_TRUE(d.CheckBoxLogoCliente->getChecked());
        // The size of the bitmap made by the test, 60 x 40, comes back from the logo file.
        EXPECT_EQ(d.ImageLogoCliente->getPicture()->getWidth(), 60);
        EXPECT_EQ(d.ImageLogoCliente->getPicture()->getHeight(), 40);
        EXPECT_EQ(d.PanelLogoCliente->getBevelOuter(), bvLowered);
        EXPECT_EQ(d.ImageLogoCliente->getAlign(), alClient);

        TBitmap imagen;
        vcl::testing::Capture(&d, &imagen);
        std::filesystem::create_directories(capturas);
        EXPECT_TRUE(vcl::testing::SaveCapture(
            &d, AnsiString::FromUtf8((capturas / "DialogConfigImpresion.png").string())));
        TCanvas lienzo(&imagen);
        int x = d.PanelLogoCliente->getLeft() + d.PanelLogoCliente->getWidth() / 2;
        int y = d.PanelLogoCliente->getTop() + d.PanelLogoCliente->getHeight() / 2;
        // The panel's own offset is already in x and y, so the walk starts at the group box and
        // adds each parent's offset. It stops before the dialog, whose screen position has no part
        // in the picture.
        for (TControl* c = d.GroupBoxLogoCliente; c != &d; c = c->getParent())
            x += c->getLeft(), y += c->getTop();
        const int pixel = lienzo.getPixel(x, y);
        // JPEG compression shifts colours slightly, so each channel may differ by 12: red 0xC0 is
        // 192 and passes from 180 to 204.
        for (int canal = 0; canal < 3; ++canal)
            EXPECT_NEAR((pixel >> (8 * canal)) & 0xFF, (kColorLogo >> (8 * canal)) & 0xFF, 12) << canal;
        const int esquina = lienzo.getPixel(3, 3);
        EXPECT_NE(esquina & 0xFFFFFF, 0x603010) << "the maker's logo is not shown";
    });
}

TEST_F(DialogConfigImpresionTest, APictureThatCannotBeReadShowsTheErrorAndKeepsThePreviousOne) {
    const std::string bmp = Bitmap("logo.bmp");
    dir.write("roto.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00});
    Abrir([&](TDialogConfigImpresion& d) {
        // A good picture is loaded first, so there is a previous one for the failed load to keep.
        CargarLogo(d, bmp);
        CargarLogo(d, dir.file("roto.jpg"), true);
        EXPECT_EQ(vcl::testing::LastShown().icon, MB_ICONERROR);
        EXPECT_EQ(d.ImageLogoCliente->getPicture()->getWidth(), 60);
        EXPECT_TRUE(d.getVisible());
    });
    EXPECT_EQ(vcl::testing::UnscriptedWindows(), 0);
}

TEST_F(DialogConfigImpresionTest,
       ALogoThatCannotBeWrittenShowsTheErrorAndKeepsTheDialogOpenWithNothingStored) {
    Mostrar({3});
    Guardados(0, {3});
    // A folder bearing the logo file's name makes writing that file fail.
    std::filesystem::create_directory(dir.path() / "ImagenImpr.jpg");
    const std::string bmp = Bitmap("logo.bmp");
    const TConfigEntorno antes = Entorno->Config;
    const TModalResult r = Abrir([&](TDialogConfigImpresion& d) {
        CargarLogo(d, bmp);
        // The text is changed as well, so the last check can show that a failed logo write also
        // keeps the text from being stored.
        d.MemoTextoCliente->setText("Acme");
        Script(Answer(IDOK));
        Pulsar(d.ButtonOk);
        EXPECT_EQ(vcl::testing::LastShown().icon, MB_ICONERROR);
    });
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(vcl::testing::UnscriptedWindows(), 0);
    EXPECT_FALSE(dir.exists("Entorno.cfg"));
    EXPECT_EQ(std::memcmp(&antes, &Entorno->Config, sizeof antes), 0);
    EXPECT_EQ(Entorno->TextoCliente, "");
}

// The print command from the File menu, as the main window runs it.
class ImprimirTest : public ProgramaConArchivos {};

TEST_F(ImprimirTest, OkOpensThePrintDialogWhileTheSettingsDialogExistsAndCancelDoesNot) {
    VentanasGraficos[3]->setFormStyle(fsMDIChild); // shown, as the graph manager shows a window
    // A valid group, one visible graph and a height within 20 to 80, so that OK passes its checks
    // and goes on to print.
    Entorno->Config.TipoGraficosImpresion = 0;
    Entorno->Config.CantGraficosImpresion = 1;
    Entorno->Config.GraficosImpresion[0] = 3;
    Entorno->Config.AlturaGraficoImpresion = 50;

    // The printer dialog is answered with a cancel, so the test does not go on to print.
    vcl::testing::Reply impresora = vcl::testing::CancelFile(vcl::testing::WindowKind::PrintDialog);
    // Runs while the printer dialog is open, the only moment at which the settings dialog's
    // continued existence can be seen.
    impresora.act = [] { EXPECT_NE(DialogConfigImpresion, nullptr); };
    // The replies are queued in opening order, settings dialog first. With mrNone there is no
    // fallback result, so the button clicked in the act has to close the dialog.
    Script({AnswerModal(mrNone,
                        [] {
                            ASSERT_NE(DialogConfigImpresion, nullptr);
                            Pulsar(DialogConfigImpresion->ButtonOk);
                        }),
            impresora});
    form->MenuItemImprimir->Click();
    ThreadProg->DespacharComando();
    EXPECT_EQ(vcl::testing::LastShown().kind, vcl::testing::WindowKind::PrintDialog);
    EXPECT_EQ(DialogConfigImpresion, nullptr);

    Script(AnswerModal(mrNone, [] { Pulsar(DialogConfigImpresion->ButtonCancel); }));
    Despachar(cpImprimir);
    // The last window shown is the settings dialog itself, so Cancel did not lead on to the
    // printer dialog.
    EXPECT_EQ(vcl::testing::LastShown().kind, vcl::testing::WindowKind::ModalForm);
    EXPECT_EQ(DialogConfigImpresion, nullptr);
    EXPECT_EQ(vcl::testing::UnscriptedWindows(), 0);
    // No reply is left over, which proves that each expected window really opened.
    EXPECT_EQ(vcl::testing::PendingReplies(), 0u);
}

} // namespace
