#pragma once

#include "files/FileDialog.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <memory>

// A file dialog of Qt's own (not the desktop's), so that its settings hold on
// every desktop. The dialog is made at its first showing and kept; it shows the
// name it returned last, or the one put in.
class QtFileDialog : public FileDialog
{
public:
    struct Settings
    {
        QString title;
        QStringList nameFilters; // the first one is chosen
        QString firstFileName;
        QString defaultSuffix;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    };

    QtFileDialog(QWidget* parent, Settings settings);
    ~QtFileDialog() override;

    bool execute() override;
    std::string fileName() const override { return m_fileName; }
    void setFileName(const std::string& name) override { m_fileName = name; }

    // The Qt dialog while it is shown (and after); nullptr before the first showing.
    QFileDialog* dialog() const { return m_dialog.get(); }

private:
    void makeDialog();

    QWidget* m_parent;
    Settings m_settings;
    std::string m_fileName;
    std::unique_ptr<QFileDialog> m_dialog;
};
