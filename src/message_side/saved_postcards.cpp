/*
 * Saves and lists the message sides kept in the postcard folder. Each is stored as a rich-text
 * file F0001.rtf to F9999.rtf plus a plain-text twin with the same name and a .txt extension.
 * Check16_MouseDown asks for a new name or the current one, writes the pair and rebuilds the list.
 * ListSavedPostcards gathers the newest .txt files, and FillMessageList puts their text into
 * VSFlexGrid1, newest first. Clicking a row loads its rich-text file into the editor through
 * RT_LoadFile, and the search box hides every row whose text lacks the key.
 */
#include "message_side/saved_postcards.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "app/app_state.h"
#include "app/forms.h"
#include "app/settings_transfer.h"
#include "app/shared_services.h"
#include "data/settings_file.h"
#include "message_side/grid_looks.h"
#include "message_side/message_screen.h"
#include "platform/failure.h"
#include "platform/file_set.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/rtf_codec.h"
#include "platform/text.h"

namespace tavelin {

namespace {

constexpr int kMaxListed = 2000;

QString Folder() { return QString::fromStdString(PostcardFolder()); }

bool Exists(const QString& path) { return !IsMissing(path.toStdString()); }


// `name` with its extension `from` (".rtf" or ".txt") replaced by `to`.
QString WithExtension(const QString& name, const QString& from, const QString& to) {
    // Only four-character endings work, since chopped(4) removes four characters: "F0001.rtf" with
    // .rtf to .txt gives "F0001.txt"; a name without the ending comes back unchanged.
    return name.endsWith(from, Qt::CaseInsensitive) ? name.chopped(4) + to : name;
}

QString TwinOf(const QString& rtf) { return WithExtension(rtf, QStringLiteral(".rtf"), QStringLiteral(".txt")); }

// Writes the editor's content as the pair `name` (F0001.rtf) and its twin, both or neither. A
// new pair never replaces a rich-text file that exists.
void WritePostcardPair(const QString& name, bool asNew) {
    Form2* form2 = forms().form2;
    const std::string rtf = form2->RichTextBox1->TextRTF();
    form2->RichTextBox2->SetText(FlattenPostcardText(form2->RichTextBox1->Text()));
    const std::string twin = form2->RichTextBox2->FileBytes(false);
    // The rich-text file may replace an existing one only on a 修正保存.
    WriteFilesAtomically({{.path = (Folder() + name).toStdString(), .bytes = rtf, .replace = !asNew},
                          {.path = (Folder() + TwinOf(name)).toStdString(), .bytes = twin}});
}

// The name to save under, after the question of the pressed button; empty when not to save.
QString AskSaveName(int index) {
    Form2* form2 = forms().form2;
    if (index == 1) {
        ShowMessageLines({QStringLiteral("現在表示されている応募内容を新規に保存します。"),
                   QStringLiteral("以前保存したデータとの重複検査機能はありません。"),
                   QStringLiteral("この保存を実行しますか?")},
                  MessageButtons::YesNo, MessageIcon::Question);
        if (LastAnswer != kAnswerYes) return {};
        const QString path = NextPostcardFileName();
        if (path.isEmpty()) {
            ShowMessageLines({QStringLiteral("保存できる応募葉書データの数（9999件）を超えました。"),
                       QStringLiteral("処理を中止します。")},
                      MessageButtons::Ok, MessageIcon::Critical);
            return {};
        }
        // Strips the folder, leaving a bare name such as "F0003.rtf".
        return path.mid(Folder().size());
    }
    // 修正保存 writes back to the file named in Label5, which is set when a row is clicked or a save
    // succeeds.
    const QString name = form2->Label5->text();
    if (!NamesSavedPostcard(name.toStdString())) {
        ShowMessageBox(QStringLiteral("ファイル名が未取得のため、修正保存出来ません。"), MessageButtons::Ok, MessageIcon::None);
        return {};
    }
    ShowMessageLines({QStringLiteral("現在表示されている応募内容を上書保存します。"), QStringLiteral("実行しますか?")},
              MessageButtons::YesNo, MessageIcon::Question);
    return LastAnswer == kAnswerYes ? name : QString();
}

}  // namespace

QString FlattenPostcardText(const QString& text) {
    // Half-width spaces are removed before line breaks become spaces, so the breaks survive: "ab
    // c", CR, LF, "d" becomes "abc", two spaces, "d". Full-width spaces stay.
    QString flat = text;
    flat.remove(QChar(' '));
    flat.replace(QChar(13), QChar(' '));
    flat.replace(QChar(10), QChar(' '));
    return flat;
}

QString NextPostcardFileName() {
    // Takes the first free number, so gaps are reused: with F0001.rtf and F0003.rtf present it
    // returns F0002.rtf. Only the .rtf file is checked.
    for (int n = 1; n <= 9999; ++n) {
        const QString path = Folder() + QStringLiteral("F%1.rtf").arg(n, 4, 10, QChar('0'));
        if (!Exists(path)) return path;
    }
    return {};
}

void Form2::Check16_MouseDown(int index) {
    PressEffect(Check16[index]);
    if (RichTextBox1->Text().isEmpty()) {
        ShowMessageLines({QStringLiteral("空白のデータは保存/修正保存出来ません。"), QStringLiteral("処理を中止します。")},
                  MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    const QString name = AskSaveName(index);
    if (name.isEmpty()) return;
    try {
        WritePostcardPair(name, index == 1);
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub Check16_MouseDown :  2236   "), failure);
        return;
    }
    Label5->setText(name);
    設定int_書込();
    ListSavedPostcards();
    // Clears any leftover row highlight, since the rebuilt list puts rows in new places.
    VSFlexGrid1->SetCellBackColor(1, 1, VSFlexGrid1->Rows() - 1, VSFlexGrid1->Cols() - 1, kRowPlain);
}

void ListSavedPostcards() {
    if (StartingUp == 1) return;
    QFileInfoList twins;
    // Every .txt of the folder, the program's own F0001.txt to F9999.txt and any other.
    for (const QFileInfo& file : QDir(Folder()).entryInfoList(QDir::Files))
        if (file.fileName().endsWith(QStringLiteral(".txt"))) twins << file;
    if (twins.isEmpty()) {
        ShowMessageLines({QStringLiteral("保存されている応募葉書データはありません。"),
                   QStringLiteral("懸賞応募画面でハガキ裏面を保存してください。")},
                  MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    // The list holds the newest 2000.
    if (twins.size() > kMaxListed) {
        std::nth_element(twins.begin(), twins.begin() + kMaxListed, twins.end(),
                         [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
        twins.resize(kMaxListed);
    }
    QStringList SavedPostcardNames, SavedPostcardTimes;
    for (const QFileInfo& file : twins) {
        SavedPostcardNames << file.fileName();
        // This format sorts as text in time order, which the grid's descending sort relies on.
        SavedPostcardTimes << file.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    }
    FillMessageList(SavedPostcardNames, SavedPostcardTimes);
}

void FillMessageList(const QStringList& SavedPostcardNames, const QStringList& SavedPostcardTimes) {
    Form2* form2 = forms().form2;
    FlexGrid* grid = form2->VSFlexGrid1;
    const int WorkListCount = static_cast<int>(SavedPostcardNames.size());
    grid->Clear();
    // One header row plus one row per file. The columns are 0 for the number, 1 for the twin's
    // text, 2 for the twin's file name and 3 for the timestamp; columns 2 and 3 are hidden below.
    grid->SetRows(WorkListCount + 1);
    grid->SetCols(4);
    grid->SetRowHidden(-1, false);
    grid->SetText(0, 1, QStringLiteral("応募内容"));
    grid->SetText(0, 2, QStringLiteral("応募内容"));
    grid->SetText(0, 3, QStringLiteral("TimeStamp"));
    for (int k = 1; k <= WorkListCount; ++k) {
        try {
            // The .txt twin is read through the hidden RichTextBox2 with the same false flag that
            // WritePostcardPair writes it with.
            form2->RichTextBox2->LoadFile(Folder() + SavedPostcardNames[k - 1], false);
            grid->SetText(k, 1, form2->RichTextBox2->Text());
        } catch (const Failure&) {  // a twin gone since it was listed shows no text
        }
        grid->SetText(k, 2, SavedPostcardNames[k - 1]);
        grid->SetText(k, 3, SavedPostcardTimes[k - 1]);
    }
    // A descending sort on the timestamp text puts the newest first; column 0 is numbered after
    // the sort, so row 1 is the newest.
    grid->Sort(FlexSort::NoCaseDescending, 3);
    for (int k = 1; k <= WorkListCount; ++k) grid->SetText(k, 0, QString::number(k));
    const int last = grid->Rows() - 1;
    grid->SetCellFontSize(0, 0, last, 3, 9);
    PlainCellFonts(grid);
    grid->SetColAlignment(0, FlexAlign::RightCenter);
    grid->SetColAlignment(1, FlexAlign::LeftTop);
    grid->SetCellAlignment(0, 1, 0, 3, FlexAlign::CenterCenter);
    grid->SetColWidth(0, 500);
    grid->SetColWidth(1, 5000);
    grid->SetColWidth(2, 1200);
    grid->SetColWidth(3, 50);
    grid->SetColHidden(2, true);
    grid->SetColHidden(3, true);
    grid->SetWordWrap(true);
    grid->SetRowHeight(-1, 800);
    grid->SetRowHeight(0, 350);
}

void FilterMessageList() {
    Form2* form2 = forms().form2;
    FlexGrid* grid = form2->VSFlexGrid1;
    // Starts from all rows shown, so each search filters the whole list rather than the last
    // result.
    grid->SetRowHidden(-1, false);
    const std::string key = ToUpperNarrow(form2->検索箱1->text().toStdString());
    for (int r = 1; r < grid->Rows(); ++r)
        if (ToUpperNarrow(grid->Text(r, 1).toStdString()).find(key) == std::string::npos) grid->SetRowHidden(r, true);
}

void Form2::単純検索_Click() { FilterMessageList(); }

void Form2::検索箱1_KeyPress(int keyAscii) {
    if (keyAscii == 13) FilterMessageList();
    // Esc only empties the box; hidden rows stay hidden until 再表示.
    if (keyAscii == 27) 検索箱1->clear();
}

void Form2::再表示1_Click() { VSFlexGrid1->SetRowHidden(-1, false); }

void Form2::VSFlexGrid1_MouseDown(int button) {
    FlexGrid* grid = VSFlexGrid1;
    const int mouseRow = grid->MouseRow();
    // Reacts to the left button only, and only on a data row in a column right of the number
    // column.
    if (button != 1 || mouseRow < 1 || grid->MouseCol() < 1 || grid->Row() < 0 || grid->Col() < 0) return;
    grid->SetCellBackColor(1, 1, grid->Rows() - 1, grid->Cols() - 1, kRowPlain);
    grid->SetCellBackColor(mouseRow, 1, mouseRow, grid->Cols() - 1, kRowHighlight);
    // Column 2 holds the twin's name; its .txt becomes .rtf to name the file to load.
    const QString name = WithExtension(grid->Text(mouseRow, 2), QStringLiteral(".txt"), QStringLiteral(".rtf"));
    SelectedPostcardFile = name.toStdString();
    // Label5 takes the name before the load, whether or not the load succeeds.
    Label5->setText(name);
    RT_LoadFile(Folder() + name);
}

void RT_LoadFile(const QString& path) {
    if (!Exists(path)) return;
    try {
        forms().form2->RichTextBox1->LoadFile(path, true);
    } catch (const Failure& failure) {
        if (failure.number() == rtf::kTooLargeToShow) {
            // Sound rich text, only too much of it: refused, and the pair is kept.
            ShowMessageLines({QStringLiteral("リッチテキストのファイルが大きすぎるため、"), QStringLiteral("表示できません。"),
                       QStringLiteral("ファイルは削除せずにそのまま残しています。")},
                      MessageButtons::Ok, MessageIcon::Critical);
            return;
        }
        // Other failures are reported without touching the files; only an invalid file format
        // leads to the delete question.
        if (failure.number() != kInvalidFileFormat) {
            ShowErrorReport(QStringLiteral("Sub RT_LoadFile :  2237   "), failure);
            return;
        }
        ShowMessageLines({QStringLiteral("リッチテキストのファイルの読込に"),
                   QStringLiteral("失敗しました。　適合しないアプリで読込・保存された"), QStringLiteral("可能性があります。"),
                   QStringLiteral("このファイルを削除しますか？")},
                  MessageButtons::YesNo, MessageIcon::Question);
        if (LastAnswer != kAnswerYes) return;
        QFile::remove(path);
        // A Yes deletes the rich-text file and, when present, its .txt twin.
        if (Exists(TwinOf(path))) QFile::remove(TwinOf(path));
    }
}

void EmptyDirectionKeyStep() {}

}  // namespace tavelin
