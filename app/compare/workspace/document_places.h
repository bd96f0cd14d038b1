#pragma once

#include "app/compare/workspace/workspace_place.h"

#include <QStringList>

#include <optional>

class PreferencesStore;

// Where the reader left single documents, in the preferences: under "document_places" a list
// of JSON texts {"path":…,"place":{…}}, newest first, at most ten. Every failure is silent: an
// unreadable list has no places, a failed write keeps what was stored.
namespace DocumentPlaces {

constexpr int maxEntries = 10;
QString key();

// The place stored for `path`, if any (texts that are not such objects are skipped).
std::optional<ViewPlace> find(const QStringList &texts, const QString &path);
// `texts` with `path`'s place at their head, its older one dropped, cut to maxEntries.
QStringList with(const QStringList &texts, const QString &path, const ViewPlace &place);

std::optional<ViewPlace> load(PreferencesStore &store, const QString &path);
void save(PreferencesStore &store, const QString &path, const ViewPlace &place);

} // namespace DocumentPlaces
