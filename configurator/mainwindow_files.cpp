// The questions the main window asks before it replaces edited settings: edits
// neither written nor saved, and a file that gives some module types defaults.
#include "mainwindow.h"

#include "editedimages.h"
#include "vibsettings.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

// Joins the display names of the entries' types with ", "; no entries give an empty string.
QString MainWindow::typeList(const QVector<ConfigFileCheck::Entry>& entries)
{
    QStringList names;
    for (const ConfigFileCheck::Entry& entry : entries)
        names << dralTypeName(entry.type);
    return names.join(QStringLiteral(", "));
}

// A type's edits are kept when its image is what was last read, written, made
// new or loaded (the reference) or what was last saved or loaded.
QList<t_DRAL_Type> MainWindow::unkeptTypes(const QList<t_DRAL_Type>& types) const
{
    // A type is unkept only when it has an edited-image slot, differs from the reference (or there
    // is none), and differs from the file image as well.
    QList<t_DRAL_Type> unkept;
    for (t_DRAL_Type type : types) {
        const QByteArray edited = m_settings->imageBytes(type);
        const int slot = EditedImages::slotOf(type);
        const bool referenced = m_reference && m_reference->imageBytes(type) == edited;
        if (slot >= 0 && !referenced && m_file.image(type) != edited)
            unkept << type;
    }
    return unkept;
}

bool MainWindow::confirmDiscard(const QString& op, const QList<t_DRAL_Type>& types)
{
    // Runs before the comparison, so a value still held in an open cell editor is part of the
    // images compared.
    EditedImages::commitOpenEditor();
    const QList<t_DRAL_Type> unkept = unkeptTypes(types);
    // Nothing at risk: the caller goes on without a question being asked.
    if (unkept.isEmpty())
        return true;
    QStringList names;
    for (t_DRAL_Type type : unkept)
        names << dralTypeName(type);
    QMessageBox box(QMessageBox::Warning, op,
                    tr("The edited configuration of %1 has changes that were neither written to a module nor "
                       "saved to a file. %2 replaces them.")
                        .arg(names.join(QStringLiteral(", ")), op),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(tr("Save them to a file first?"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    // Save proceeds only if the save succeeds, so a cancelled or failed save stops the caller;
    // Cancel, Escape or closing the box all give false.
    switch (box.exec()) {
    case QMessageBox::Save:
        return saveToChosenFile();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool MainWindow::confirmDefaults(const QString& path, const QVector<ConfigFileCheck::Entry>& defaulted)
{
    QStringList lines;
    // One line for each defaulted type, naming it together with the reason ConfigFileCheck gives.
    for (const ConfigFileCheck::Entry& entry : defaulted)
        lines << QStringLiteral("%1: %2").arg(dralTypeName(entry.type), ConfigFileCheck::reasonText(entry));
    QMessageBox box(QMessageBox::Warning, tr("Load configuration from file"),
                    tr("The file %1 gives no usable configuration of %2:")
                            .arg(QDir::toNativeSeparators(path), typeList(defaulted)) +
                        QStringLiteral("\n") + lines.join(QLatin1Char('\n')),
                    QMessageBox::NoButton, this);
    box.setInformativeText(tr("Load the file and give these module types their default settings? Every "
                              "edited setting of all three module types is replaced. Cancel keeps the "
                              "edited configuration as it is."));
    QPushButton* load = box.addButton(tr("Load with defaults"), QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Only a click on the load button returns true; Cancel, Escape or closing the box gives false.
    return box.clickedButton() == load;
}

void MainWindow::readConfig()
{
    // Only the connected module's type is checked, since a read replaces that type alone.
    if (!confirmDiscard(Dral_ICPConnection::opText(ModuleOp::ReadConfig), {worker().moduleType()}))
        return;
    // finishRead sees this flag and does not ask a second time once the image arrives.
    m_readConfirmed = true;
    m_session.readImage();
}
