// Failure descriptions: each failure number the program raises reads as the Japanese system
// words that runtime error, and a detail such as a path follows the description.
#include <gtest/gtest.h>

#include <QString>
#include <cerrno>

#include "platform/failure.h"

namespace tavelin {
namespace {

// True when the text holds at least one kana (U+3040 to U+30FF) or common CJK ideograph (U+4E00 to
// U+9FFF), read as UTF-8 through QString and checked one UTF-16 unit at a time.
bool HoldsJapanese(const std::string& text) {
    for (const QChar c : QString::fromStdString(text))
        if ((c.unicode() >= 0x3040 && c.unicode() <= 0x30FF) || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF))
            return true;
    return false;
}

TEST(FailureDescription, EveryNumberTheProgramRaisesReadsInJapanese) {
    // Each number is paired with the exact description it must read as; 9999 expects the generic
    // application-defined description.
    const std::pair<int, const char*> raised[] = {
        {6, "オーバーフローしました。"},
        {7, "メモリが不足しています。"},
        {13, "型が一致しません。"},
        {51, "内部エラーです。"},
        {52, "ファイル名または番号が不正です。"},
        {53, "ファイルが見つかりません。"},
        {57, "デバイス I/O エラーです。"},
        {58, "既に同名のファイルが存在しています。"},
        {61, "ディスクの空き容量が不足しています。"},
        {62, "ファイルにこれ以上データがありません。"},
        {63, "レコード番号が不正です。"},
        {68, "デバイスが準備されていません。"},
        {70, "書き込みできません。"},
        {75, "パス名/ファイル名が無効です。"},
        {76, "パスが見つかりません。"},
        {321, "ファイル形式が不正です。"},
        {429, "ActiveX コンポーネントはオブジェクトを作成できません。"},
        {482, "プリンタ エラーです。"},
        {9999, "アプリケーション定義またはオブジェクト定義のエラーです。"},  // none of the program's
    };
    for (const auto& [number, text] : raised) {
        const Failure failure(number);
        EXPECT_EQ(failure.number(), number);
        EXPECT_EQ(failure.description(), text) << number;
        // Every expected text, the generic one included, must also hold Japanese characters.
        EXPECT_TRUE(HoldsJapanese(failure.description())) << number;
    }
}

TEST(FailureDescription, ADetailFollowsTheDescription) {
    EXPECT_EQ(Failure(63, "F0001.rtf").description(), "レコード番号が不正です。 F0001.rtf");
    const std::string path = "/nowhere/DataCabinet/設定.int";
    // FailureFromErrno maps the error to a failure number first, so ENOENT reads as path not found
    // and EACCES as cannot write, then appends one space and the path.
    EXPECT_EQ(FailureFromErrno(ENOENT, path).description(), "パスが見つかりません。 " + path);
    EXPECT_EQ(FailureFromErrno(EACCES, path).description(), "書き込みできません。 " + path);
}

}  // namespace
}  // namespace tavelin
