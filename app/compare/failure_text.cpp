/*
 * Rethrows the stored exception to find its type, because an exception_ptr cannot be inspected
 * directly.
 */
#include "app/compare/failure_text.h"

#include "app/core/app_strings.h"

QString failureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return AppStrings::unknownError();
    }
}
