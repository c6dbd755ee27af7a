// The message side's rich text at size: reading and showing a 4 MB message side with
// thousands of format runs, and saving a message side of 100,000 characters that code page
// 932 does not hold (the rich text and its plain-text twin), against the same with kanji that
// it does.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <fstream>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/rich_text_box.h"
#include "platform/rtf_codec.h"

namespace tavelin {
namespace {

// A message side of about 4 MB: Japanese paragraphs whose runs change font, size, colour and
// bold every 20 to 60 characters.
const std::string& LargeMessageSide() {
    static const std::string bytes = [] {
        const QString words = QStringLiteral("感想を記載すると当選確率が上がります。いつも楽しく拝見しています。abc 123 ");
        const QString fonts[] = {QStringLiteral("Meiryo UI"), QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("游明朝")};
        rtf::Document document;
        std::size_t runs = 0;
        std::size_t estimate = 0;
        for (int p = 0; estimate < 4400u * 1024u; ++p) {
            rtf::Paragraph paragraph;
            paragraph.alignment = p % 3;
            for (int r = 0; r < 6; ++r, ++runs) {
                rtf::CharFormat f;
                f.font = fonts[runs % 3];
                f.size = 9 + runs % 12;
                f.bold = runs % 2 != 0;
                f.color = qRgb(int(runs * 37 % 256), 0, int(runs * 11 % 256));
                const QString text = words.mid(int(runs % 7), 20 + int(runs % 41));
                rtf::AppendRun(paragraph, text, f);
                estimate += std::size_t(text.size()) * 7 + 30;
            }
            paragraph.mark = paragraph.runs.back().format;
            document.paragraphs.push_back(std::move(paragraph));
        }
        return rtf::WriteRtf(document, QStringLiteral("Meiryo UI"));
    }();
    return bytes;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_ReadLargeMessageSide(benchmark::State& state) {
    std::size_t runs = 0;
    for (auto _ : state) {
        const rtf::Document document = rtf::ReadRtf(LargeMessageSide());
        runs = 0;
        for (const rtf::Paragraph& p : document.paragraphs) runs += p.runs.size();
    }
    state.counters["runs"] = double(runs);
}
BENCHMARK(BM_ReadLargeMessageSide)->Unit(benchmark::kMillisecond);

// Loads the message side from its file into a shown box, then does `after`; with the memory
// that takes.
template <typename After>
void LoadLargeMessageSide(benchmark::State& state, After after) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F0001.rtf"));
    WriteFileAtomically(path.toStdString(), LargeMessageSide());
    const double before = ResidentMegabytes();
    RichTextBox box;
    box.resize(800, 600);
    box.show();
    for (auto _ : state) {
        box.LoadFile(path, true);
        after(box);
    }
    state.counters["MB"] = double(LargeMessageSide().size()) / (1024.0 * 1024.0);
    state.counters["paragraphs"] = box.document()->blockCount();
    state.counters["resident_growth_MB"] = ResidentMegabytes() - before;
}

// Until the box has painted its first screen: what the user waits for.
void BM_ShowLargeMessageSide(benchmark::State& state) {
    LoadLargeMessageSide(state, [](RichTextBox& box) { box.repaint(); });
}
BENCHMARK(BM_ShowLargeMessageSide)->Unit(benchmark::kMillisecond);

// Until it is laid out whole, as scrolling to its end needs it.
void BM_LayOutLargeMessageSideWhole(benchmark::State& state) {
    LoadLargeMessageSide(state, [](RichTextBox& box) {
        benchmark::DoNotOptimize(box.document()->documentLayout()->documentSize());
    });
}
BENCHMARK(BM_LayOutLargeMessageSideWhole)->Unit(benchmark::kMillisecond);

// 100,000 characters in lines of 50: emoji and rare kanji that code page 932 does not hold,
// or, for comparison, the kanji of its first level, which it does.
QString HundredThousandCharacters(bool outsideCp932) {
    static const QString heldKanji = [] {
        std::string bytes;
        for (int lead = 0x89; lead <= 0x97; ++lead)
            for (int trail = 0x40; trail <= 0xFC; ++trail)
                if (trail != 0x7F) bytes += {char(lead), char(trail)};
        return QString::fromStdString(FromCp932(bytes));
    }();
    QString text;
    for (int i = 0; i < 100000; ++i) {
        if (i > 0 && i % 50 == 0) text += QStringLiteral("\r\n");
        if (outsideCp932) {
            const char32_t ch = i % 2 ? 0x1F300 + i % 0x340 : 0x20000 + i % 0x2000;
            text += QString::fromUcs4(&ch, 1);
        } else {
            text += heldKanji.at(i % heldKanji.size());
        }
    }
    return text;
}

// What a save writes: the rich text and the plain-text twin in code page 932.
void SaveBoth(benchmark::State& state, bool outsideCp932) {
    QTemporaryDir dir;
    RichTextBox box;
    box.SetText(HundredThousandCharacters(outsideCp932));
    for (auto _ : state) {
        box.SaveFile(dir.filePath(QStringLiteral("F0001.rtf")), true);
        box.SaveFile(dir.filePath(QStringLiteral("F0001.txt")), false);
    }
}

void BM_SaveCharactersOutsideCp932(benchmark::State& state) { SaveBoth(state, true); }
BENCHMARK(BM_SaveCharactersOutsideCp932)->Unit(benchmark::kMillisecond);

void BM_SaveKanjiInsideCp932(benchmark::State& state) { SaveBoth(state, false); }
BENCHMARK(BM_SaveKanjiInsideCp932)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavelin
