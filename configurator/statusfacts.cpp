/*
 * Keeps three permanent status-bar labels in step with what the window reports: a hint that the
 * module's tables were not read, the CRC-32 of the image last read from the connected module, and
 * the CRC-32 of the shown page's type as it came from a file. Each public call first updates the
 * shared state (page type, module type, module image, from-module flag, file images) and then
 * calls refresh. refresh recomputes the text and visibility of all three labels from that state
 * alone. The labels are created on the first refresh, so the constructor adds nothing to the bar.
 */
#include "statusfacts.h"

#include "imagefingerprint.h"

#include <QLabel>
#include <QStatusBar>

StatusFacts::StatusFacts(QStatusBar* bar) : QObject(bar), m_bar(bar) {}

bool StatusFacts::setShown(t_DRAL_Type pageType, t_DRAL_Type moduleType)
{
    // The result is compared against the old fields, before they are overwritten below.
    const bool changed = pageType != m_pageType || moduleType != m_moduleType;
    if (moduleType != m_moduleType) {
        // Another link, perhaps to another module: nothing known of it yet.
        m_moduleImage.clear();
        m_fromModule = false;
    }
    m_pageType = pageType;
    m_moduleType = moduleType;
    refresh();
    return changed;
}

void StatusFacts::moduleRead(t_DRAL_Type type, const QByteArray& image)
{
    // A read of any type other than the connected module's is ignored, so an image never shows
    // against another module.
    if (type != m_moduleType)
        return;
    m_moduleImage = image;
    refresh();
}

void StatusFacts::tablesFromModule(t_DRAL_Type type)
{
    if (type == m_moduleType)
        m_fromModule = true;
    // Tables now taken from the module no longer match the file, so this type's file image is
    // emptied and its file label hides.
    m_fileImages.set(type, QByteArray());
    refresh();
}

void StatusFacts::tablesFromFile(const ModuleImages& images)
{
    m_fileImages = images;
    refresh();
}

void StatusFacts::tablesReplaced(t_DRAL_Type type)
{
    if (type == m_moduleType)
        m_fromModule = false;
    m_fileImages.set(type, QByteArray());
    refresh();
}

void StatusFacts::retranslate()
{
    refresh();
}

QString StatusFacts::moduleText() const
{
    // Empty while the label is not created yet or is hidden, so callers get only what the user
    // sees.
    return m_module && !m_module->isHidden() ? m_module->text() : QString();
}

QString StatusFacts::fileText() const
{
    return m_file && !m_file->isHidden() ? m_file->text() : QString();
}

QString StatusFacts::hintText() const
{
    return m_hint && !m_hint->isHidden() ? m_hint->text() : QString();
}

QLabel* StatusFacts::label(const char* name)
{
    auto* label = new QLabel(m_bar);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(0, 0, 12, 0); // apart from the next fact
    m_bar->addPermanentWidget(label);
    label->hide();
    return label;
}

void StatusFacts::refresh()
{
    // m_module stands for all three labels, which are created together.
    if (!m_module) {
        m_hint = label("notReadHintLabel");
        m_module = label("fingerprintLabel");
        m_file = label("fileFingerprintLabel");
    }
    // Only the page of the connected module's type shows what is known of that module.
    const bool modulePage = m_moduleType != DRAL_TYPE_NONE && m_pageType == m_moduleType;
    // Texts are set on every refresh, which is why retranslate only needs to refresh.
    m_hint->setText(tr("Not read from the module — Ctrl+R reads it"));
    m_hint->setVisible(modulePage && !m_fromModule);
    m_module->setText(tr("Module image CRC-32: %1").arg(ImageFingerprint::of(m_moduleImage)));
    m_module->setVisible(modulePage && !m_moduleImage.isEmpty());
    // The file label ignores modulePage: it shows on any page whose type has a file image.
    const QByteArray file = m_fileImages.image(m_pageType);
    m_file->setText(tr("File %1, %2 image CRC-32: %3")
                        .arg(m_fileImages.source(m_pageType), dralTypeName(m_pageType),
                             file.isEmpty() ? QString() : ImageFingerprint::of(file)));
    m_file->setVisible(!file.isEmpty());
}
