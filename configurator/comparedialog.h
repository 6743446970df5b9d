#pragma once

#include "settingscomparison.h"

#include <QDialog>

class CompareModel;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The difference view: one row per differing setting, the counts, a filter,
// and for a file the taking of selected values into the edited configuration.
class CompareDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CompareDialog(QWidget* parent = nullptr);

    // What is compared with what, shown above the counts.
    void setSubject(const QString& subject);
    // The names head the two value columns.
    void setComparison(const SettingsComparison& comparison, const QString& mineName,
                       const QString& otherName);
    // Turns the view into the question before a write: Write accepts, Cancel (the default) rejects.
    void askToWrite(const QString& title);
    QString subjectText() const;
    // Offers "Take selected values" (comparisons with a file).
    void setTakeEnabled(bool on);
    QString summaryText() const;
    QTableView* view() const { return m_view; }
    CompareModel* model() const { return m_model; }
    QLineEdit* filterEdit() const { return m_filter; }
    QPushButton* takeButton() const { return m_take; }
    // The selected differences that name a setting, in the order shown.
    QVector<SettingDifference> selectedDifferences() const;

signals:
    void takeRequested(const QVector<SettingDifference>& differences);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void updateTakeButton();

    CompareModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QLabel* m_subject;
    QLabel* m_summary;
    QLineEdit* m_filter;
    QTableView* m_view;
    QPushButton* m_take;
    QDialogButtonBox* m_buttons;
    int m_changed = 0;
    int m_unchanged = 0;
    bool m_takeEnabled = false;
    QString m_title; // replaces the usual title when set
};
