#pragma once

#include <QString>

class ComparisonWorkspace;
class QWidget;

// The pages the home screen opens. The shell builds them, each with the services it needs, so
// the home screen knows what it opens but not what those pages are made of.
class HomePages
{
public:
    virtual ~HomePages() = default;

    virtual ComparisonWorkspace *comparison(const QString &firstFile, const QString &secondFile,
                                            const QString &firstName,
                                            const QString &secondName) = 0;
    virtual QWidget *documentViewer(const QString &file, const QString &fileName,
                                    const QString &title) = 0;
    // The demonstration screen of the home screen's last card.
    virtual QWidget *demonstration() = 0;
};
