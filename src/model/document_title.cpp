/*
 * Chooses between the full path and the bare file name.
 */
#include "model/document_title.h"

#include "model/schedule_data.h"
#include "platform/core/file_system.h"

CString DocumentTitlePath(const CScheduleData& data) {
    return data.IsUntitled() ? GetPathFileName(data.GetFilePath()) : data.GetFilePath();
}
