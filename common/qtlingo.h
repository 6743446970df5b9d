#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QTranslator;

// The process-wide language switch: three exclusive actions (system, Russian,
// English) and the catalogs of every registered component, reloaded together.
class QtLingo : public QObject
{
    Q_OBJECT

public:
    static QtLingo* instance();
    ~QtLingo() override;

    void setTranslationsDirectory(const QString& dir);
    QString translationsDirectory() const { return m_translationsDir; }
    void addCatalog(const QString& baseName, const QString& dir = QString());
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
    QActionGroup* m_group;
    QAction* m_systemAction;
    QAction* m_russianAction;
    QAction* m_englishAction;
    std::vector<std::unique_ptr<Catalog>> m_catalogs;
};
