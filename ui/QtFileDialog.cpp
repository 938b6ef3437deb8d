#include "ui/QtFileDialog.h"

QtFileDialog::QtFileDialog(QWidget* parent, Settings settings)
    : m_parent(parent), m_settings(std::move(settings)),
      m_fileName(m_settings.firstFileName.toStdString())
{
}

QtFileDialog::~QtFileDialog() = default;

void QtFileDialog::makeDialog()
{
    m_dialog = std::make_unique<QFileDialog>(m_parent, m_settings.title);
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setOption(QFileDialog::DontConfirmOverwrite);
    m_dialog->setAcceptMode(m_settings.acceptMode);
    // No test that the chosen file exists, for opening as for saving.
    m_dialog->setFileMode(QFileDialog::AnyFile);
    m_dialog->setNameFilters(m_settings.nameFilters);
    if (!m_settings.nameFilters.isEmpty())
        m_dialog->selectNameFilter(m_settings.nameFilters.first());
    m_dialog->setDefaultSuffix(m_settings.defaultSuffix);
    m_dialog->setSizeGripEnabled(true);
}

bool QtFileDialog::execute()
{
    if (!m_dialog)
        makeDialog();
    m_dialog->selectFile(QString::fromStdString(m_fileName));
    if (m_dialog->exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = m_dialog->selectedFiles();
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen.first().toStdString();
    return true;
}
