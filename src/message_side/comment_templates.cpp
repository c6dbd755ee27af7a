/*
 * Manages the comment-template file and the message side's template grid. LoadCommentTemplates
 * does the whole job in this order. It writes the 100 built-in templates when the file is missing,
 * then loads the file into Form2's VSFlexGrid2 and sorts it by present. It then numbers and styles
 * the rows with StyleTemplateCells and sizes them, with the grid hidden throughout. The file keeps
 * its header as an ordinary first row: CreateDefaultTemplates saves with no fixed rows, and
 * LoadTemplateFile loads with none before making row 0 the header. ReloadTemplates runs the same
 * load.
 */
#include "message_side/comment_templates.h"

#include "app/forms.h"
#include "message_side/grid_looks.h"
#include "message_side/message_screen.h"
#include "platform/failure.h"
#include "platform/flex_grid.h"
#include "platform/paths.h"

namespace tavelin {

namespace {

// A pair of UTF-8 literals: the kind of present and the comment text for it.
struct BuiltInTemplate {
    const char* present;
    const char* text;
};

// The built-in templates, in ascending order of present; "◯◯" stands for the keyword and the
// first "〔…〕" names what the keyword is.
const BuiltInTemplate BuiltInTemplates[100] = {
    {"イベントチケット", "◯◯〔イベント名〕は一度行ってみたいと思っていました。当選したら自慢します！！ "},
    {"イベントチケット", "◯◯〔イベント名〕のチケットが当たったら家族みんなで出かけたいです！ "},
    {"イベントチケット", "毎年楽しみにしているイベントです。今年こそ参加したいです！ "},
    {"キッチン用品・日用品", "◯◯〔商品名〕は毎日の料理に欠かせません！ "},
    {"キッチン用品・日用品", "◯◯を使えば家事がもっと楽しくなりそうです！ "},
    {"キッチン用品・日用品", "台所仕事が楽になる◯◯にずっと憧れていました！ "},
    {"キッチン用品・日用品", "いつも「あったらいいな」と思っていることを商品化してくださり感謝しています！ "},
    {"キッチン用品・日用品", "毎日使うものだからこそ、良いものを使ってみたいです！ "},
    {"キッチン用品・日用品", "◯◯〔景品名〕が当たったら、母にプレゼントしたいです！ "},
    {"ゲーム・おもちゃ", "◯◯〔景品名〕で家族みんなで遊びたいです！"},
    {"ゲーム・おもちゃ", "子供が毎日◯◯の話ばかりしています！"},
    {"ゲーム・おもちゃ", "◯◯〔景品名〕は子供の誕生日プレゼントにしたいです！"},
    {"ゲーム・おもちゃ", "友達と一緒に◯◯で盛り上がりたいです！"},
    {"ゲーム・おもちゃ", "昔からゲームが大好きで、新作をいつも楽しみにしています！"},
    {"ゲーム・おもちゃ", "◯◯〔景品名〕があれば雨の日も楽しく過ごせます！"},
    {"コスメ・美容", "◯◯〔商品名〕は憧れのコスメです！"},
    {"コスメ・美容", "最新の◯◯〔景品名〕を試して是非お友達にも伝えてあげたいです！"},
    {"コスメ・美容", "いつも同じブランドを愛用しています。これからもよろしくお願いします！"},
    {"スポーツ関連", "◯◯〔スポーツ名〕の試合を生で観戦するのが夢です！"},
    {"スポーツ関連", "◯◯といえば、◯◯！　いつも信頼して使っています！"},
    {"スポーツ関連", "家族みんなで応援しています！　これからも頑張ってください！"},
    {"スポーツ用品", "◯◯〔景品名〕を使って毎朝ジョギングを続けたいです！"},
    {"スポーツ用品", "◯◯〔スポーツ名〕を始めたばかりなので、道具がほしいです！"},
    {"スポーツ用品", "運動不足解消のために新しい道具で頑張りたいです！"},
    {"ファッション", "◯◯〔会社・ブランド名〕の服が大好きで、いつも参考にしています！"},
    {"ファッション", "◯◯を身につけて友達とお出かけしたいです！"},
    {"ファッション", "おしゃれを楽しむことが毎日の元気のもとです！"},
    {"ベビー・キッズ", "◯◯〔景品名〕があれば子育てがもっと楽しくなります！"},
    {"ベビー・キッズ", "子供の成長に合わせて◯◯を使ってみたいです！"},
    {"ベビー・キッズ", "◯◯〔景品名〕で遊ぶわが子の顔を見るのをイメージしています！〔笑〕"},
    {"ベビー・キッズ", "◯◯は子供のお気に入りです！"},
    {"ベビー・キッズ", "初めての子育てで毎日奮闘中です。応援よろしくお願いします！"},
    {"ベビー・キッズ", "子供の笑顔が見たくて応募しました！"},
    {"マスコミ・雑誌", "毎号◯◯を楽しみに読んでいます！"},
    {"マスコミ・雑誌", "◯◯の特集がとても参考になりました！"},
    {"マスコミ・雑誌", "これからも楽しい記事を期待しています！"},
    {"映画・試写会", "◯◯は公開前からずっと気になっていた作品です！"},
    {"映画・試写会", "◯◯を大きなスクリーンで観られたら最高です！"},
    {"映画・試写会", "映画館で観る映画は格別です。当選を願っています！"},
    {"家電・パソコン", "◯◯〔景品名〕があれば毎日の家事が楽になります！"},
    {"家電・パソコン", "◯◯〔景品名/発売元〕の製品を長年愛用しています！"},
    {"家電・パソコン", "古くなった家電の買い替えを考えていたところです！"},
    {"家電・パソコン", "◯◯〔景品名〕で家族の写真をたくさん撮りたいです！"},
    {"家電・パソコン", "新しい機能にとても興味があります！"},
    {"家電・パソコン", "在宅勤務が増えたので◯◯があると助かります！"},
    {"健康グッズ", "◯◯〔景品名〕で毎日の疲れを癒したいです！"},
    {"健康グッズ", "◯◯を使って健康な毎日を送りたいです！"},
    {"健康グッズ", "最近体調管理に気をつけています。役立てたいです！"},
    {"健康関連", "◯◯〔商品名〕を毎日続けています！"},
    {"健康関連", "家族の健康のために◯◯を取り入れたいです！"},
    {"健康関連", "いつまでも元気でいられるよう頑張ります！"},
    {"現金", "当選したら家族で美味しいものを食べに行きます！"},
    {"現金", "当選金は子供の学費に役立てたいです！"},
    {"現金", "いつも素敵な商品をありがとうございます！"},
    {"現金", "いつも楽しい企画をありがとうございます！"},
    {"雑貨・インテリア", "◯◯〔景品名〕で部屋の雰囲気を変えたいです！"},
    {"雑貨・インテリア", "◯◯のある暮らしに憧れています！"},
    {"雑貨・インテリア", "新しい部屋に合う雑貨を探していました！"},
    {"車・バイク・自転車", "◯◯〔景品名〕で通勤が楽しくなりそうです！"},
    {"車・バイク・自転車", "◯◯に乗って遠くまで出かけてみたいです！ "},
    {"車・バイク・自転車", "◯◯は子供の頃からの憧れです！"},
    {"車・バイク・自転車", "休日は家族でドライブするのが楽しみです！"},
    {"車・バイク・自転車", "◯◯〔景品名〕があれば買い物もらくらくです！"},
    {"車・バイク・自転車", "安全運転を心がけています！"},
    {"出版社", "この出版社の本をいつも楽しく読んでいます！"},
    {"出版社", "◯◯の新刊を心待ちにしています！"},
    {"出版社", "素敵な本をこれからもたくさん出してください！"},
    {"商品券・ギフト券", "当選したら両親にプレゼントしたいです！"},
    {"商品券・ギフト券", "◯◯でお世話になった人にお礼をしたいです！"},
    {"商品券・ギフト券", "いつもお買い物を楽しませていただいています！"},
    {"招待・優待券", "◯◯の招待券が当たったら家族で行きたいです！"},
    {"招待・優待券", "子供たちが楽しみにしています！（当選目指して？子供たちも毎日の約束を守っていい子にしています！笑）"},
    {"招待・優待券", "一度は行ってみたかった場所です。当選を願っています！"},
    {"食料品", "◯◯〔景品名〕は家族みんなの大好物です！"},
    {"食料品", "◯◯を使った料理を作ってみたいです！"},
    {"食料品", "美味しいものを食べることが何よりの楽しみです！"},
    {"食料品・ドリンク", "毎日◯◯を飲んで元気をもらっています！"},
    {"食料品・ドリンク", "冷たいドリンクは我が家の冷蔵庫に欠かせません！"},
    {"食料品・ドリンク", "仕事の後の一杯が楽しみです！"},
    {"大手チェーン店のお店", "◯◯にはいつも家族でお世話になっています！"},
    {"大手チェーン店のお店", "◯◯の新メニューをいつも楽しみにしています！"},
    {"大手チェーン店のお店", "店員さんの笑顔にいつも元気をもらっています！"},
    {"地元密着のお店", "地元の自慢のお店です！"},
    {"地元密着のお店", "子供の頃から◯◯に通っています！"},
    {"地元密着のお店", "これからも地域を盛り上げてください！"},
    {"美容・ファッション関係", "◯◯〔景品名〕でおしゃれを楽しみたいです！"},
    {"美容・ファッション関係", "◯◯の商品で毎日を明るく過ごしています！"},
    {"美容・ファッション関係", "きれいになって周りを驚かせたいです！"},
    {"文具", "◯◯〔景品名〕で勉強を頑張ります！"},
    {"文具", "書き心地の良い文具が手放せません！"},
    {"文具", "子供の入学準備に◯◯がほしいです！"},
    {"文具", "手帳や日記を書くのが毎日の習慣です！"},
    {"文具", "我が家の文具は大人も子供も◯◯です！　当選したら子供と一緒に◯◯を大切に使います！"},
    {"文具", "文房具を集めるのが趣味です！"},
    {"本・CD・DVD ", "◯◯を何度も繰り返し楽しんでいます！"},
    {"本・CD・DVD ", "好きな人が◯◯〔商品の主役や監督〕さんの大ファンで、ずっと気になっていた作品。この機会に見たいので当選を願っています！"},
    {"本・CD・DVD ", "音楽や映画が毎日の癒しです！ "},
    {"旅行・宿泊", "パスポートの有効期限は◯年◯月です！"},
    {"旅行・宿泊", "◯◯でのんびり過ごすのが夢です！"},
    {"旅行・宿泊", "当選したら、この旅行で親孝行してたくさんの写真を残したいです！ "},
};

}  // namespace

// Returns false when the load throws Failure; the grid then keeps the rows it already had. Rows
// are raised to at least 1 so that SetFixedRows(1) always has a header row. Cols is forced to 3,
// which adds missing columns and drops any extra ones. Row -1 addresses every row, so all rows are
// shown.
bool LoadTemplateFile(FlexGrid& grid) {
    bool loaded = true;
    grid.SetFixedRows(0);
    grid.SetFixedCols(1);
    try {
        grid.LoadGrid(TemplateFilePath(), kTemplateSheet);
    } catch (const Failure&) {
        loaded = false;
    }
    if (grid.Rows() < 1) grid.SetRows(1);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetCols(3);
    grid.SetRowHidden(-1, false);
    return loaded;
}

// Fonts cover columns 0–2 of every row, and column 0 is numbered 1..last. Free merging on column 1
// joins neighbouring cells with the same present. This groups each present only when the rows are
// already sorted, which is why LoadCommentTemplates sorts first.
void StyleTemplateCells(FlexGrid& grid, double fontPoints) {
    const int last = grid.Rows() - 1;
    grid.SetCellFontSize(0, 0, last, 2, fontPoints);
    PaintHeaderCells(&grid);
    for (int r = 1; r <= last; ++r) grid.SetText(r, 0, QString::number(r));
    grid.SetCellAlignment(0, 1, 0, 2, FlexAlign::CenterCenter);
    grid.SetMergeCells(FlexMerge::Free);
    grid.SetMergeCol(1, true);
    grid.SetExtendLastCol(true);
    grid.SetHighLight(FlexHighLight::Never);
    PlainCellFonts(&grid);
}

std::string TemplateFilePath() { return DataFolder() + "コメントテンプレート.xdt"; }

void ReloadTemplates() { LoadCommentTemplates(); }

// Writes only when the file is missing, so templates the user edited are never overwritten. The
// grid has 101 rows: header row 0 plus one row per built-in template.
void CreateDefaultTemplates() {
    const std::string path = TemplateFilePath();
    if (!IsMissing(path)) return;
    FlexGrid grid;
    grid.SetRows(101);
    grid.SetCols(3);
    grid.SetColWidth(0, 500);
    grid.SetColWidth(1, 2000);
    grid.SetColWidth(2, 3000);
    grid.SetText(0, 1, QStringLiteral("プレゼント"));
    grid.SetText(0, 2, QStringLiteral("コメントテンプレート"));
    // Grid row i takes template i-1, so rows 1–100 map onto array entries 0–99.
    for (int i = 1; i <= 100; ++i) {
        grid.SetText(i, 1, QString::fromUtf8(BuiltInTemplates[i - 1].present));
        grid.SetText(i, 2, QString::fromUtf8(BuiltInTemplates[i - 1].text));
    }
    // With no fixed rows the header is saved as a plain row, which LoadTemplateFile reads back as
    // row 0.
    grid.SetFixedRows(0);
    grid.SaveGrid(path, kTemplateSheet);
}

void LoadCommentTemplates() {
    FlexGrid* grid = forms().form2->VSFlexGrid2;
    // The grid is hidden while it is rebuilt, so the unsorted, unstyled stages are never painted.
    grid->setVisible(false);
    // A file that cannot be written or read leaves the grid's texts as they were; the program
    // goes on.
    try {
        // A failure to write the built-in file is ignored, and the load below then reads whatever
        // file exists. LoadTemplateFile catches its own failure too, so this function does not
        // throw Failure from either step.
        CreateDefaultTemplates();
    } catch (const Failure&) {
    }
    LoadTemplateFile(*grid);
    // The sort comes before styling, so the numbers in column 0 follow the sorted order and equal
    // presents sit together for merging.
    grid->Sort(FlexSort::NoCaseAscending, 1);
    StyleTemplateCells(*grid, 9);
    grid->SetColWidth(0, 400);
    grid->SetColWidth(1, 1200);
    // The template column is set only 50 wide because ExtendLastCol, set in StyleTemplateCells,
    // stretches the last column to the grid's edge.
    grid->SetColWidth(2, 50);
    grid->SetWordWrap(true);
    grid->AutoSizeRows(1, 2, 350);
    // AutoSizeRows also sized row 0, so the header height is set back to 350 afterwards.
    grid->SetRowHeight(0, 350);
    grid->setVisible(true);
}

}  // namespace tavelin
