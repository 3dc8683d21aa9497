// Batch printing: a host hands over one stored file at a time and the file itself decides which
// job, if any, is queued.

#include "print/qvtpr16/CPrintApp.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/drives/DriveTable.h"

#include <QString>

#include <filesystem>

namespace qvtp {
namespace {

void removeFile(const std::string& path)
{
    const auto native = drives::NativePath(QString::fromStdString(path).toStdU16String());
    std::error_code ignored;
    if (native)
        std::filesystem::remove(*native, ignored);
}

} // namespace

// The file is inspected in a slot of its own under the file manager's exclusive use: the
// original loaded it into slot 0 and switched the current slot while a job printing from slot 0
// could be reading it.
int CPrintApp::BatchPrint(const std::string& file, const std::string& temporaryFolder,
    const std::string& documentName, int startNow, int pageStyle, const RegistryRecord& record)
{
    SetBatchPrintMode();
    PrintJob job;
    job.m_fileA = file;
    job.m_documentName = documentName;
    job.m_pageStyle = pageStyle;
    bool queue = false;
    {
        dockeeper::ExclusiveUse use;
        const int slot = file_FindNextAvailableIndex();
        file_SetCurrentIndex(slot);
        if (file_Load(file.c_str()) != 0)
            return 0;
        int group = 0;
        int type = 0;
        file_GetGroupTypeOrigin(file.c_str(), &group, &type, nullptr);
        if (group == dockeeper::GroupDuve) {
            const int fileType = data_GetFileType();
            if (fileType == dockeeper::TypeBidirectional) {
                job.m_kind = 2;
                queue = data_GetNbOfBidir() == 1;
            } else if (fileType == dockeeper::TypeMultiAcquisition) {
                queue = true;
                if (data_GetNbOfAcq() != 1) {
                    // Acquisition 1 in a file of its own, which the per-acquisition job reads.
                    const int created = file_CreateNewFileWithOneAcquisition(slot, 1);
                    file_SetCurrentIndex(created);
                    data_SetFileType(dockeeper::TypeMultiAcquisition);
                    job.m_kind = 1;
                    job.m_fileC = NextTemporaryName(temporaryFolder);
                    removeFile(job.m_fileC);
                    file_Save(job.m_fileC.c_str(), 0);
                    file_ClearMemoryOfIndex(created);
                }
            }
        } else {
            queue = group == dockeeper::GroupOsa || group == dockeeper::GroupMultiTest || group == dockeeper::GroupWlm;
        }
        file_ClearMemoryOfIndex(slot);
    }
    if (queue)
        AddJob(std::move(job), record, startNow);
    return 1;
}

} // namespace qvtp
