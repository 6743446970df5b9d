/*
 * Manages the interface language. One QtLingo holds three exclusive checkable actions and a list
 * of translation catalogs. setUp registers the catalogs and applies the language stored in
 * QSettings, and choosing an action applies its language. Applying sets the default and window
 * locales, reloads each catalog's translator and retranslates the actions.
 */
#include "qtlingo.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

// An empty dir means the shared translations directory, read when the catalog is loaded rather
// than when it is added.
struct QtLingo::Catalog
{
    QTranslator translator;
    QString baseName;
    QString dir;
};

QtLingo* QtLingo::instance()
{
    static QtLingo lingo;
    return &lingo;
}

// makeAction adds each action to m_group, so the group has to exist before the actions are made.
QtLingo::QtLingo()
    : m_group(new QActionGroup(this)), m_systemAction(makeAction(QString(), QString())),
      m_russianAction(makeAction(QStringLiteral("ru"), QStringLiteral(":/qttrans/lang/ru.png"))),
      m_englishAction(makeAction(QStringLiteral("en"), QStringLiteral(":/qttrans/lang/en.png")))
{
    m_group->setExclusive(true);
    connect(m_group, &QActionGroup::triggered, this, &QtLingo::onLanguageChanged);
}

QtLingo::~QtLingo() = default;

QAction* QtLingo::makeAction(const QString& data, const QString& icon)
{
    auto* action = new QAction(this);
    action->setCheckable(true);
    action->setData(data);
    if (!icon.isEmpty())
        action->setIcon(QIcon(icon));
    m_group->addAction(action);
    return action;
}

void QtLingo::setTranslationsDirectory(const QString& dir)
{
    QString resolved = dir;
    // A relative path is taken from the program's directory. If that does not exist but the
    // DRAL_INSTALLED_TRANSLATIONS path does, that one is used.
    if (QDir::isRelativePath(dir)) {
        const QDir programDir(QCoreApplication::applicationDirPath());
        resolved = programDir.filePath(dir);
        const QString installed = programDir.filePath(QStringLiteral(DRAL_INSTALLED_TRANSLATIONS));
        if (!QDir(resolved).exists() && QDir(installed).exists())
            resolved = QDir::cleanPath(installed);
    }
    addCatalog(QStringLiteral("qt"), resolved);
    // Set after the Qt catalog, which keeps its own dir; the qtlingo catalog has none and follows
    // m_translationsDir.
    m_translationsDir = resolved;
    addCatalog(QStringLiteral("qtlingo"));
}

void QtLingo::addCatalog(const QString& baseName, const QString& dir)
{
    auto catalog = std::make_unique<Catalog>();
    catalog->baseName = baseName;
    catalog->dir = dir;
    m_catalogs.push_back(std::move(catalog));
    m_catalogsToLoad = true;
}

void QtLingo::setUp(const QStringList& programCatalogs)
{
    if (m_translationsDir.isEmpty())
        setTranslationsDirectory(QStringLiteral("translations"));
    if (!m_programCatalogsAdded) {
        for (const QString& name : programCatalogs)
            addCatalog(name);
        m_programCatalogsAdded = true;
    }
    // Called again by a window after main(): nothing to reload unless something changed.
    const QString stored = QSettings().value(QStringLiteral("lang"), QString()).toString();
    // A stored empty name means the system language, whose action also holds empty data.
    if (m_catalogsToLoad || stored != m_language)
        setLanguage(stored);
}

QList<QAction*> QtLingo::actions() const
{
    return {m_systemAction, m_russianAction, m_englishAction};
}

void QtLingo::setLanguage(const QString& name)
{
    m_language = name;
    m_catalogsToLoad = false;
    const QLocale locale = name.isEmpty() ? QLocale::system() : QLocale(name);
    // Numbers are shown and read in the chosen language, whatever the system's locale.
    QLocale::setDefault(locale);
    for (QWidget* window : QApplication::topLevelWidgets())
        window->setLocale(locale);
    for (QAction* action : actions()) {
        if (action->data().toString() == name)
            action->setChecked(true);
    }
    for (const auto& catalog : m_catalogs) {
        // Removed first so a reload never installs the same translator twice. For ru the qt
        // catalog is looked for as qt_ru and related names in dir; a catalog without such a file
        // stays removed and its texts show untranslated.
        QCoreApplication::removeTranslator(&catalog->translator);
        const QString dir = catalog->dir.isEmpty() ? m_translationsDir : catalog->dir;
        if (catalog->translator.load(locale, catalog->baseName, QStringLiteral("_"), dir))
            QCoreApplication::installTranslator(&catalog->translator);
    }
    // Runs after the translators, since tr reads the ones just installed.
    retranslateActions();
}

void QtLingo::onLanguageChanged(QAction* act)
{
    const QString name = act->data().toString();
    // Choosing the current language again does nothing.
    if (name != m_language)
        setLanguage(name);
}

void QtLingo::retranslateActions()
{
    m_systemAction->setText(tr("&System"));
    m_systemAction->setToolTip(tr("Set system language"));
    m_russianAction->setText(tr("&Russian"));
    m_russianAction->setToolTip(tr("Set russian language"));
    m_englishAction->setText(tr("&English"));
    m_englishAction->setToolTip(tr("Set english language"));
}
