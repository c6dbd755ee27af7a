/*
 * Sets up the program's QApplication: font substitutions, the Japanese Qt translation when it is
 * found, and a ShownControlsOnly filter. Every event passes through notify. notify catches any
 * exception a handler throws and passes it to ReportUnhandledFailure, which turns each known
 * exception type into a Failure for the common error report.
 */
#include "app/application.h"

#include <QLibraryInfo>
#include <filesystem>
#include <new>

#include "app/fonts.h"
#include "app/shared_services.h"
#include "platform/failure.h"
#include "platform/shown_controls.h"

namespace tavelin {

namespace {
const QString kUnhandledLocation = QStringLiteral("Sub エラー発生 :  ");
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    InstallFontSubstitutions();
    // Qt's standard buttons, the text boxes' menus and the printer dialog read Japanese whatever
    // the system's language, as the rest of the interface does.
    if (qtTexts_.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexts_);
    new ShownControlsOnly(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandledFailure(std::current_exception());
        // After the report, the event counts as not handled and the event loop carries on.
        return false;
    }
}

// Failure is matched first. filesystem_error and bad_alloc come before std::exception, because
// that last catch would also match them.
void ReportUnhandledFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Failure& f) {
        ShowErrorReport(kUnhandledLocation, f);
    } catch (const std::filesystem::filesystem_error& e) {
        ShowErrorReport(kUnhandledLocation, FailureFromErrno(e.code().value(), e.path1().string()));
    } catch (const std::bad_alloc&) {
        ShowErrorReport(kUnhandledLocation, Failure(kOutOfMemory));
    } catch (const std::exception& e) {
        ShowErrorReport(kUnhandledLocation, Failure(kInternalError, e.what()));
    }
}

}  // namespace tavelin
