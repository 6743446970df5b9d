#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QTranslator;

// The process-wide language switch: three exclusive actions (system, Russian,
// English) and the catalogs of every registered component, reloaded together;
// the language's locale becomes the default for numbers shown and typed.
class QtLingo : public QObject
{
    Q_OBJECT

public:
    static QtLingo* instance();
    ~QtLingo() override;

    // A relative directory is looked for next to the program, then in the
    // installed tree (bin/../share/<project>/translations).
    void setTranslationsDirectory(const QString& dir);
    QString translationsDirectory() const { return m_translationsDir; }
    void addCatalog(const QString& baseName, const QString& dir = QString());
    // Once per process: the "translations" directory unless one is set, the
    // program's catalogs; then the language stored under "lang" (or the system's).
    void setUp(const QStringList& programCatalogs);
    QList<QAction*> actions() const;
    QString language() const { return m_language; }

public slots:
    void setLanguage(const QString& name);

private slots:
    void onLanguageChanged(QAction* act);

private:
    struct Catalog;

    QtLingo();
    QAction* makeAction(const QString& data, const QString& icon);
    void retranslateActions();

    QString m_language;
    QString m_translationsDir;
    bool m_programCatalogsAdded = false;
    bool m_catalogsToLoad = false; // a catalog was added since the last setLanguage
    QActionGroup* m_group;
    QAction* m_systemAction;
    QAction* m_russianAction;
    QAction* m_englishAction;
    std::vector<std::unique_ptr<Catalog>> m_catalogs;
};
