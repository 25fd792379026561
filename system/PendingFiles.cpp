// PENDING: stands in until these operations are written.

#include "core/errors/ObjectErrors.h"
#include "system/CSystem.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace vimo::win32 {

P<IURI> CSystem::createTemporaryFile(const String& prefix, const String& suffix) {
    throw CMethodNotImplementedError("CSystem::createTemporaryFile");
}

void CSystem::deleteTemporaryFiles() {
    throw CMethodNotImplementedError("CSystem::deleteTemporaryFiles");
}

P<IURI> CSystem::createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) {
    throw CMethodNotImplementedError("CSystem::createUniqueFile");
}

P<IURI> CSystem::createUniqueTempFolder(const String& prefix, const String& suffix) {
    throw CMethodNotImplementedError("CSystem::createUniqueTempFolder");
}

P<IURI> CSystem::createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) {
    throw CMethodNotImplementedError("CSystem::createUniqueFolder");
}

bool CSystem::exists(const IURI* uri) const {
    throw CMethodNotImplementedError("CSystem::exists");
}

bool CSystem::isDirectory(const IURI* uri) const {
    throw CMethodNotImplementedError("CSystem::isDirectory");
}

std::int64_t CSystem::getFileSize(const IURI* uri) const {
    throw CMethodNotImplementedError("CSystem::getFileSize");
}

P<IFileInformation> CSystem::getFileInformation(const IURI* uri) const {
    throw CMethodNotImplementedError("CSystem::getFileInformation");
}

bool CSystem::waitForExclusiveAccess(const IURI* file, int timeoutMs, int intervalMs, bool mustExist) {
    throw CMethodNotImplementedError("CSystem::waitForExclusiveAccess");
}

void CSystem::moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) {
    throw CMethodNotImplementedError("CSystem::moveFile");
}

void CSystem::moveFile(const IURI* source, const IURI* target, bool overwrite) {
    throw CMethodNotImplementedError("CSystem::moveFile");
}

void CSystem::moveFolder(const IURI* source, const IURI* target, bool overwrite) {
    throw CMethodNotImplementedError("CSystem::moveFolder");
}

void CSystem::copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) {
    throw CMethodNotImplementedError("CSystem::copyFile");
}

void CSystem::copyFile(const IURI* source, const IURI* target, bool overwrite) {
    throw CMethodNotImplementedError("CSystem::copyFile");
}

P<IURI> CSystem::copyFileToLocalFolder(const IURI* folder, const IURI* source, ICopyProgress* progress) {
    throw CMethodNotImplementedError("CSystem::copyFileToLocalFolder");
}

bool CSystem::deleteFile(const IURI* uri) {
    throw CMethodNotImplementedError("CSystem::deleteFile");
}

bool CSystem::deleteFileUndoable(const IURI* uri) {
    throw CMethodNotImplementedError("CSystem::deleteFileUndoable");
}

bool CSystem::deleteFolder(const IURI* uri) {
    throw CMethodNotImplementedError("CSystem::deleteFolder");
}

bool CSystem::deleteFolderRecursive(const IURI* uri) {
    throw CMethodNotImplementedError("CSystem::deleteFolderRecursive");
}

bool CSystem::deleteFolderUndoable(const IURI* uri) {
    throw CMethodNotImplementedError("CSystem::deleteFolderUndoable");
}

bool CSystem::createFolder(const IURI* uri, bool failIfExists) {
    throw CMethodNotImplementedError("CSystem::createFolder");
}

void CSystem::ensureFolderExists(const IURI* uri, bool failIfExists) {
    throw CMethodNotImplementedError("CSystem::ensureFolderExists");
}

P<IFileTimes> CSystem::getFileTimes(const IURI* uri) const {
    throw CMethodNotImplementedError("CSystem::getFileTimes");
}

String CSystem::cleanFileName(const String& name, const String& replacement) const {
    throw CMethodNotImplementedError("CSystem::cleanFileName");
}

String CSystem::cleanPathName(const String& path, const String& replacement, bool keepDriveColon) const {
    throw CMethodNotImplementedError("CSystem::cleanPathName");
}

P<IURI> CSystem::getFileURIInFolder(const IURI* uri, const IURI* fromFolder, const IURI* toFolder) const {
    throw CMethodNotImplementedError("CSystem::getFileURIInFolder");
}

} // namespace vimo::win32
