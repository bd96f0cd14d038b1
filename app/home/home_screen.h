#pragma once

#include "app/home/recent_comparison.h"
#include "app/settings/settings_scope.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class AppearanceButton;
class DocumentSelectionCard;
class FileAccess;
class FileChooser;
class HomePages;
class LanguageMenu;
class PreferencesStore;
class QLabel;
class QPushButton;
class QToolButton;
class RecentComparisonsSection;
class TappableFrame;
class TopBar;

// The first page: choose a first and a second PDF, start a comparison, open either
// file alone, reopen a recent comparison. It stays at the bottom of the navigation
// stack for the whole run and keeps its selection while other pages are open.
class HomeScreen : public QWidget
{
    Q_OBJECT
public:
    struct State
    {
        // A slot's file and name are always set together and cleared together.
        std::optional<QString> firstDocument;
        std::optional<QString> secondDocument;
        std::optional<QString> firstDocumentName;
        std::optional<QString> secondDocumentName;
        QList<RecentComparison> recentComparisons; // as last loaded
    };

    // What the shell hands the home screen. Without preferences there is no history.
    struct Services
    {
        SettingsScope settings;
        std::shared_ptr<PreferencesStore> preferences;
        std::shared_ptr<FileChooser> fileChooser;
        std::shared_ptr<FileAccess> fileAccess;
    };

    // `pages` builds what the screen opens; it outlives the screen.
    HomeScreen(Services services, HomePages *pages, QWidget *parent = nullptr);

    const State &state() const { return state_; }
    bool bothSelected() const;

    // Run the file chooser and fill one slot; a cancelled chooser changes nothing.
    void pickFirstDocument();
    void pickSecondDocument();
    void clearSelection();
    // Records the pair in the history and opens the comparison; refuses with a
    // message unless both slots are filled.
    void startComparison();
    void viewDocument(const QString &file, const QString &fileName, const QString &title);
    void openAnnotationDemo();

    // The history: read it and show it (if the screen is still shown).
    void loadRecentComparisons();
    // Never fails outward; the list is reloaded once the write finished.
    void saveComparisonToHistory(const QString &firstName, const QString &secondName,
                                 const QString &firstPath, const QString &secondPath);
    void clearHistory();
    // Selects the entry's files and opens them when both still exist.
    void reopenComparison(const RecentComparison &entry);
    void removeFromHistory(const RecentComparison &entry);

    // Files named on the command line: two open the comparison (recorded in the history),
    // one opens the document viewer. A file that is missing or cannot be read is named in
    // one message and the home screen stays, with the usable files selected.
    void openFiles(const QStringList &arguments);
    // PDFs dropped on a card: one fills that card, two fill both in their order.
    void dropFiles(bool onFirstCard, const QStringList &paths);

private:
    enum class Slot { first, second };

    void pickDocument(Slot slot);
    void openComparison(const QString &first, const QString &second, const QString &firstName,
                        const QString &secondName,
                        const std::optional<ComparisonPlace> &place = std::nullopt);
    void refresh();
    void fillSlots(const QStringList &paths);
    void fillSecondSlot(const QString &path);
    bool stillShown() const;
    void buildInfoCard(QWidget *card);
    void buildDemoCard(TappableFrame *card);

    bool fileExists(const QString &path) const;

    Services services_;
    HomePages *pages_;
    State state_;

    TopBar *topBar_;
    AppearanceButton *appearanceButton_;
    LanguageMenu *languageMenu_;
    QToolButton *clearButton_;
    QLabel *heading_;
    QLabel *subheading_;
    DocumentSelectionCard *firstCard_;
    DocumentSelectionCard *secondCard_;
    QPushButton *compareButton_;
    QWidget *viewRow_;
    QPushButton *viewFirstButton_;
    QPushButton *viewSecondButton_;
    RecentComparisonsSection *recentSection_;
    QLabel *infoHeading_ = nullptr;
    QLabel *infoText_ = nullptr;
    QLabel *infoIcon_ = nullptr;
    QLabel *demoTitle_ = nullptr;
    QLabel *demoSubtitle_ = nullptr;
    QList<QWidget *> tabStops_; // as last chained
};
