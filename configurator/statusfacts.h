#pragma once

#include "dral_type.h"
#include "moduleimages.h"

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

// The facts the status bar states lastingly: the fingerprint of the connected
// module's image, the fingerprint of the file the tables came from, and the hint
// that the tables do not hold what the connected module holds. Each is tied to
// what it describes and goes or changes with it (another module, a lost link,
// another page, other tables, another language).
class StatusFacts : public QObject
{
    Q_OBJECT

public:
    explicit StatusFacts(QStatusBar* bar);

    // The page shown, and the type of the module connected (none without a link);
    // true when either changed.
    bool setShown(t_DRAL_Type pageType, t_DRAL_Type moduleType);
    // A read from the connected module brought image.
    void moduleRead(t_DRAL_Type type, const QByteArray& image);
    // The tables of type now hold what the connected module holds (read, or written and verified).
    void tablesFromModule(t_DRAL_Type type);
    // A file was loaded or saved: its images by type, with its name.
    void tablesFromFile(const ModuleImages& images);
    // The tables of type came from neither: a read not taken, a new configuration.
    void tablesReplaced(t_DRAL_Type type);
    void retranslate();

    QString moduleText() const;
    QString fileText() const;
    QString hintText() const;

private:
    void refresh();
    QLabel* label(const char* name);

    QStatusBar* m_bar;
    QLabel* m_module = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_hint = nullptr;
    t_DRAL_Type m_pageType = DRAL_TYPE_NONE;
    t_DRAL_Type m_moduleType = DRAL_TYPE_NONE; // NONE: no link
    QByteArray m_moduleImage;                  // last read from the module connected now
    bool m_fromModule = false;                 // the module type's tables hold what it holds
    ModuleImages m_fileImages;                 // of the types whose tables came from the file
};
