// The language dialog as the language command (51) opens it on the running, English program: the names it
// lists, the choice stored and saved, the main window relabelled, and a failed save.

#include "shell/DialogConfigIdioma.h"
#include "tests/shell/ProgramaConArchivos.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Keys.h"

namespace {

using vcl::testing::Answer;
using vcl::testing::AnswerModal;
using vcl::testing::Script;

// Each test queues a reply for the modal dialog, opens it through the menu item and the
// dispatcher, and works its controls from inside that reply. Once the dialog has closed, the test
// compares the language in memory, the settings file and the main window's captions. The reply has
// to be queued before the command is dispatched, because the dispatcher returns only when the
// dialog is gone. Messages that the dialog itself raises need their own reply, queued from within
// the act.
void Pulsar(TControl* control) {
    vcl::testing::MouseClick(control, mbLeft, TShiftState(), control->getWidth() / 2,
                             control->getHeight() / 2);
}

// Gives the entries in list order as UTF-8, so that they compare with literals holding accented
// letters.
std::vector<std::string> Nombres(const TComboBox* lista) {
    std::vector<std::string> nombres;
    for (int i = 0; i < lista->getItems()->getCount(); ++i)
        nombres.push_back(lista->getItems()->getString(i).ToUtf8());
    return nombres;
}

class DialogConfigIdiomaTest : public ProgramaConArchivos {
protected:
    // The dialog of the Environment menu's item, through the dispatcher, with act working on its controls; a
    // dialog act leaves open is cancelled.
    void Abrir(std::function<void(TDialogConfigIdioma&)> act) {
        // Queued first: the dialog opens and closes inside DespacharComando, so nothing after that
        // call could still reach its controls.
        Script(AnswerModal(mrCancel, [act] {
            // An ASSERT leaves only this lambda, so act is skipped on a null dialog while the test
            // itself goes on.
            ASSERT_NE(DialogConfigIdioma, nullptr);
            act(*DialogConfigIdioma);
        }));
        form->MenuItemIdioma->Click();
        ThreadProg->DespacharComando();
        // The global pointer is set only while the dialog lives; a pointer left over would show
        // here.
        EXPECT_EQ(DialogConfigIdioma, nullptr);
    }

    // One step down from English (entry 0) reaches Spanish (entry 1), so the dialog must open with
    // English chosen.
    static void ElegirEspanolYAceptar(TDialogConfigIdioma& d) {
        vcl::testing::PressKey(d.ComboBoxIdiomaSelec, VK_DOWN);
        Pulsar(d.ButtonOk);
    }

    // The language is a 32-bit integer at offset 4 of the settings file; reading the raw bytes
    // checks the layout apart from the program's own reader.
    int IdiomaGuardado() const { return RecordBytesDe("Entorno.cfg").get<std::int32_t>(4); }
    RecordBytes RecordBytesDe(const std::string& nombre) const {
        RecordBytes bytes;
        bytes.append(dir.read(nombre));
        return bytes;
    }
};

TEST_F(DialogConfigIdiomaTest, ChoosingSpanishRelabelsTheProgramAndTheNextOpeningNamesTheLanguagesInSpanish) {
    Abrir([](TDialogConfigIdioma& d) {
        EXPECT_EQ(d.getCaption(), "Language");
        EXPECT_EQ(d.LabelIdioma->getCaption(), "Language:");
        EXPECT_EQ(d.ButtonOk->getCaption(), "Ok");
        EXPECT_EQ(d.ButtonCancel->getCaption(), "Cancel");
        EXPECT_EQ(d.ComboBoxIdiomaSelec->getStyle(), csDropDownList);
        EXPECT_EQ(Nombres(d.ComboBoxIdiomaSelec), (std::vector<std::string>{"English", "Spanish"}));
        EXPECT_EQ(d.ComboBoxIdiomaSelec->getItemIndex(), 0);
        ElegirEspanolYAceptar(d);
        // OK has been clicked, but the dialog object lives until act returns, so its caption can
        // still be read.
        EXPECT_EQ(d.getCaption(), "Language") << "its own captions stay as they were";
    });
    EXPECT_EQ(Entorno->Config.Idioma, 1);
    EXPECT_EQ(IdiomaGuardado(), 1);
    EXPECT_EQ(form->MenuArch->getCaption(), "Archivo") << "the main window was relabelled";
    EXPECT_EQ(form->MenuEntorno->getCaption(), "Entorno");
    EXPECT_EQ(form->MenuItemIdioma->getCaption(), "Idioma...");
    EXPECT_EQ(form->PopupMenuArchCerrar->getCaption(), "Cerrar");

    // The second opening builds its texts from the language just stored, hence Spanish names and
    // entry 1 chosen.
    Abrir([](TDialogConfigIdioma& d) {
        EXPECT_EQ(d.getCaption(), "Idioma");
        EXPECT_EQ(Nombres(d.ComboBoxIdiomaSelec), (std::vector<std::string>{"Inglés", "Español"}));
        EXPECT_EQ(d.ComboBoxIdiomaSelec->getItemIndex(), 1);
        EXPECT_EQ(d.ButtonOk->getCaption(), "Aceptar");
        // The choice is moved back to English before Cancel; without a change there would be
        // nothing for Cancel to discard.
        vcl::testing::PressKey(d.ComboBoxIdiomaSelec, VK_UP);
        Pulsar(d.ButtonCancel);
    });
    EXPECT_EQ(Entorno->Config.Idioma, 1) << "Cancel changes nothing";
    EXPECT_EQ(IdiomaGuardado(), 1);
}

TEST_F(DialogConfigIdiomaTest, OkSavesTheSettingsEvenWithoutAChangeAndCancelDoesNot) {
    for (bool ok : {true, false}) {
        // Removed before each round, so that the file's existence afterwards tells whether this
        // round saved it.
        std::filesystem::remove(dir.file("Entorno.cfg"));
        Abrir([ok](TDialogConfigIdioma& d) { Pulsar(ok ? d.ButtonOk : d.ButtonCancel); });
        EXPECT_EQ(dir.exists("Entorno.cfg"), ok);
        EXPECT_EQ(Entorno->Config.Idioma, 0);
    }
    EXPECT_EQ(vcl::testing::UnscriptedWindows(), 0);
}

TEST_F(DialogConfigIdiomaTest, AFailedSaveSpeaksTheNewLanguageAndTheDialogStillCloses) {
    // The folder does not exist, so writing the settings there fails.
    Entorno->Directorio = Ruta("no-such-folder/");
    Abrir([](TDialogConfigIdioma& d) {
        // The error message opens during the click on OK, nested in the dialog, so its answer is
        // queued just before that click.
        Script(Answer(IDOK));
        ElegirEspanolYAceptar(d);
    });
    const std::vector<vcl::testing::Shown> vistos = vcl::testing::ShownWindows();
    // The windows are listed in the order they opened: the dialog is 0 and the message raised from
    // it is 1.
    ASSERT_EQ(vistos.size(), 2u);
    // The Spanish text shows that the new language was already in force when the save failed.
    EXPECT_EQ(vistos[1].text.ToUtf8(), Enmarcado("No se pudo guardar la información de sistema en disco"));
    EXPECT_EQ(vistos[0].result, mrOk);
    EXPECT_EQ(form->MenuArch->getCaption(), "Archivo");
}

// A language the record cannot hold (only in memory: the settings file's reader refuses it).
TEST_F(DialogConfigIdiomaTest, ALanguageOutOfRangeListsNoChoiceAndOkStoresSpanish) {
    Entorno->Config.Idioma = 7;
    Abrir([](TDialogConfigIdioma& d) {
        EXPECT_EQ(d.ComboBoxIdiomaSelec->getItemIndex(), -1);
        Pulsar(d.ButtonOk);
    });
    // With no entry chosen (index -1), OK stores 1, neither the -1 nor the old 7.
    EXPECT_EQ(Entorno->Config.Idioma, 1);
}

// The list's box shows the language chosen: its pixels change with the choice. The first picture is kept.
TEST_F(DialogConfigIdiomaTest, ItsPictureShowsTheChosenLanguage) {
    std::vector<std::vector<int>> cajas;
    const std::string png = (previo / "capturas" / "DialogConfigIdioma.png").string();
    Abrir([&](TDialogConfigIdioma& d) {
        EXPECT_EQ(d.getBorderStyle(), bsDialog);
        std::filesystem::create_directories(previo / "capturas");
        EXPECT_TRUE(vcl::testing::SaveCapture(&d, AnsiString::FromUtf8(png)));
        for (int i = 0; i < 2; ++i) {
            d.ComboBoxIdiomaSelec->setItemIndex(i);
            TBitmap imagen;
            vcl::testing::Capture(&d, &imagen);
            // The picture covers exactly the client area, so a control's Left and Top serve
            // directly as pixel coordinates in it.
            ASSERT_EQ(imagen.getWidth(), d.getClientWidth());
            TCanvas lienzo(&imagen);
            TComboBox* c = d.ComboBoxIdiomaSelec;
            std::vector<int> pixeles;
            // The 4-pixel inset leaves out the box's frame, and stopping at half the width leaves
            // out the drop-down button.
            for (int y = c->getTop() + 4; y < c->getTop() + c->getHeight() - 4; ++y)
                for (int x = c->getLeft() + 4; x < c->getLeft() + c->getWidth() / 2; ++x)
                    pixeles.push_back(lienzo.getPixel(x, y));
            cajas.push_back(pixeles);
        }
    });
    EXPECT_TRUE(std::filesystem::exists(png));
    // The ASSERT inside the lambda cannot end the test, so the count is checked here before both
    // entries are indexed.
    ASSERT_EQ(cajas.size(), 2u);
    EXPECT_NE(cajas[0], cajas[1]);
}

} // namespace
