#include "app/core/app_strings.h"

#include <utility>

namespace {

std::shared_ptr<const AppLocalizations> &boundTable()
{
    static std::shared_ptr<const AppLocalizations> table;
    return table;
}

} // namespace

AppStringsError::AppStringsError()
    : std::logic_error("AppStrings not initialized. Call AppStrings.init(context) first.")
{}

void AppStrings::init(std::shared_ptr<const AppLocalizations> table)
{
    boundTable() = std::move(table);
}

bool AppStrings::isBound()
{
    return boundTable() != nullptr;
}

std::shared_ptr<const AppLocalizations> AppStrings::current()
{
    return boundTable();
}

QString AppStrings::lookup(TextId id)
{
    const auto &table = boundTable();
    if (!table)
        throw AppStringsError();
    return table->text(id);
}
