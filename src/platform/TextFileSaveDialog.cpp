#include "TextFileSaveDialog.h"

#include "FileKindIconProvider.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace velmora::platform {

TextFileSaveDialog::TextFileSaveDialog(QWidget *parent) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setSizeGripEnabled(true);
    // The dialog's list asks its provider from a second thread as well, until the dialog's
    // model is gone: one provider that lives as long as the program serves every dialog.
    static FileKindIconProvider icons;
    setIconProvider(&icons);
    addEncodingList();
}

void TextFileSaveDialog::addEncodingList()
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return;
    // Under the file type row, in the same columns as its label and list.
    int row = grid->rowCount() - 1;
    int column = 1;
    if (auto *types = findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(types), &row, &column, &rowSpan, &columnSpan);
        row += rowSpan - 1;
    }

    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(QStringLiteral("cbENCODING"));
    m_encoding->addItems({tr("ANSI"), tr("ASCII"), tr("Unicode"), tr("Big Endian Unicode"),
                          tr("UTF-8"), tr("UTF-7")});
    auto *label = new QLabel(tr("Encoding:"), this);
    label->setObjectName(QStringLiteral("lblENCODING"));
    label->setBuddy(m_encoding);
    grid->addWidget(label, row + 1, 0);
    grid->addWidget(m_encoding, row + 1, column);
}

bool TextFileSaveDialog::execute()
{
    setDirectory(m_initialDir);
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->clear();
    if (!m_fileName.isEmpty())
        selectFile(QFileInfo(m_fileName).fileName());
    if (!nameFilters().isEmpty())
        selectNameFilter(nameFilters().constFirst());
    if (m_encoding)
        m_encoding->setCurrentIndex(0);

    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return false;
    m_fileName = QDir::toNativeSeparators(selectedFiles().constFirst());
    return true;
}

void TextFileSaveDialog::accept()
{
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
        const QFileInfo file(chosen.constFirst());
        if (!file.isDir() && !file.absoluteDir().exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nThe folder does not exist.\nCheck the folder and try "
                                    "again.")
                                     .arg(QDir::toNativeSeparators(file.absoluteFilePath())));
            return;
        }
    }
    QFileDialog::accept();
}

} // namespace velmora::platform
