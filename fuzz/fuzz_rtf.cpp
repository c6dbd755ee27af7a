// The RTF reader and its path into the editor: the bytes read as a document and loaded into a
// rich-text box, which writes its content back out; what the box writes, another box loads to
// the same content (saving that again gives the same bytes).
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/failure.h"
#include "platform/rich_text_box.h"
#include "platform/rtf_codec.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

namespace {

// The two ways rich text is refused: not valid RTF, or more than the box can show.
bool IsRefusal(const tavelin::Failure& f) {
    return f.number() == tavelin::kInvalidFileFormat || f.number() == tavelin::rtf::kTooLargeToShow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace tavelin;
    try {
        rtf::ReadRtf(bytes);
    } catch (const Failure& f) {
        if (!IsRefusal(f)) std::abort();
    }
    static RichTextBox* box = new RichTextBox;
    try {
        box->SetTextRTF(bytes);
        const std::string written = box->TextRTF();
        static RichTextBox* again = new RichTextBox;
        again->SetTextRTF(written);  // must not fail
        if (again->TextRTF() != written) std::abort();
    } catch (const Failure& f) {
        if (!IsRefusal(f)) std::abort();
    }
    return 0;
}
