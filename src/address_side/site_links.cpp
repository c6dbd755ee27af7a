// The web pages the contest screen opens: the entry's contest page, the three contest-site
// links, an address in the notes, and the dialog that names the links.
#include "address_side/contest_screen.h"
#include "address_side/site_button_dialog.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "data/settings_file.h"
#include "platform/colours.h"
#include "platform/desktop.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

// kLinkColour is the resting look of the three site links. kPlusColour marks a clicked link and
// also colours Label25 while a link is hovered. kHoverColour marks the hovered label.
const QColor kLinkColour(122, 106, 85);
const QColor kPlusColour(165, 34, 50);
const QColor kHoverColour(0, 0, 255);

// Only the colour and the bold weight change; the label keeps its other font settings.
void SetLook(QLabel* label, const QColor& colour, bool bold) {
    SetForeColor(label, colour);
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

}  // namespace

// Each lambda captures its own index, so the three labels share one handler per event. Only the
// notes box, Text7[8], gets the double-click.
void Form1::ConnectSiteLinks() {
    connect(Check22, &CheckButton::mouseDown, this, &Form1::Check22_MouseDown);
    for (int i = 1; i <= 3; ++i) {
        connect(MouseEvents::Of(Label24[i]), &MouseEvents::mouseDown, this, [this, i] { Label24_MouseDown(i); });
        connect(MouseEvents::Of(Label24[i]), &MouseEvents::mouseMove, this, [this, i] { Label24_MouseMove(i); });
    }
    connect(MouseEvents::Of(Label25), &MouseEvents::mouseDown, this, &Form1::Label25_MouseDown);
    connect(MouseEvents::Of(Label25), &MouseEvents::mouseMove, this, &Form1::Label25_MouseMove);
    connect(MouseEvents::Of(Text7[8]), &MouseEvents::dblClick, this, [this] { Text7_DblClick(8); });
}

// Only the three site links are reset here; Label25 keeps whatever look it was given last.
void Form1::ResetSiteLinkLooks() {
    for (int i = 1; i <= 3; ++i) SetLook(Label24[i], kLinkColour, false);
}

void Form1::Check22_MouseDown() {
    PressEffect(Check22);
    // Text7[9] is the entry's recruitment URL field. An empty or whitespace-only address returns
    // at once, with no message, and the trimmed address is the one opened.
    const QString address = Text7[9]->text().trimmed();
    if (address.isEmpty()) return;
    ShowMessageBox(QStringLiteral("指定のURLを起動します。インターネットエクスプローラが必要です。"), MessageButtons::Ok,
                   MessageIcon::None);
    OpenWebAddress(address);
}

void Form1::Label24_MouseDown(int index) {
    // The address comes from SiteButtonUrls by index, not from the label's text. The link then
    // stays bold in kPlusColour until a hover calls ResetSiteLinkLooks.
    OpenWebAddress(QString::fromStdString(SiteButtonUrls[index]));
    SetLook(Label24[index], kPlusColour, true);
}

void Form1::Label24_MouseMove(int index) {
    ShowMouseHelp(QStringLiteral("URL ") + Label24[index]->text() + QStringLiteral(" を起動します。インターネットエクスプローラが必要です。"));
    // Resetting all three links first means only the link now under the pointer is highlighted
    // when the pointer moves from one link to another.
    ResetSiteLinkLooks();
    SetLook(Label24[index], kHoverColour, true);
    SetForeColor(Label25, kPlusColour);
}

void Form1::Label25_MouseMove() {
    ResetSiteLinkLooks();
    SetLook(Label25, kHoverColour, true);
    ShowMouseHelp(QStringLiteral("懸賞サイトの登録画面を開きます。"));
}

void Form1::Label25_MouseDown() {
    // The boxes are filled after show() from the saved globals, so unsaved text left from an
    // earlier visit is replaced.
    Form95* dialog = forms().form95;
    dialog->show();
    dialog->raise();
    for (int i = 1; i <= 3; ++i) {
        dialog->Text1[i]->setText(QString::fromStdString(SiteButtonNames[i]));
        dialog->Text2[i]->setText(QString::fromStdString(SiteButtonUrls[i]));
    }
}

void Form1::Text7_DblClick(int index) {
    if (index != 8) return;
    const QString notes = Text7[8]->text();
    // The whole notes text is opened as the address, and only when it starts with "http". The
    // check is case-sensitive.
    if (!notes.startsWith(QStringLiteral("http"))) return;
    const QColor remembered = BackColor(Text7[8]);
    // The box turns cyan for one second while the page opens, then gets its earlier colour back.
    SetBackColor(Text7[8], QColor(0, 255, 255));
    OpenWebAddress(notes);
    WaitSeconds(1);
    SetBackColor(Text7[8], remembered);
}

}  // namespace tavelin
