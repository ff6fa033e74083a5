/*
 * Writes a list of test entries to a zip file through libzip, one after the other, and gives up
 * the whole archive as soon as an entry cannot be added.
 */
#include "tests/engine/ZipTestArchive.h"

#include <sys/stat.h>
#include <zip.h>

namespace testing_support {

bool writeTestZip(const std::string& path, const std::vector<ZipTestEntry>& entries) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) return false;
    for (auto& e : entries) {
        zip_int64_t index = -1;
        if (e.kind == ZipTestEntry::Kind::Directory) {
            index = zip_dir_add(za, e.name.c_str(), e.rawName ? ZIP_FL_ENC_RAW : ZIP_FL_ENC_UTF_8);
        } else {
            // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
            // the entries must stay alive and unchanged until then.
            zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
            if (!src) {
                zip_discard(za);
                return false;
            }
            index = zip_file_add(za, e.name.c_str(), src,
                                 (e.rawName ? ZIP_FL_ENC_RAW : ZIP_FL_ENC_UTF_8) | ZIP_FL_OVERWRITE);
            // A successful add hands the source to the archive; after a failed one it still
            // belongs to this function.
            if (index < 0) zip_source_free(src);
            if (e.stored) zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
            // The Unix mode sits in the upper 16 bits: 0xA1FF becomes 0xA1FF0000.
            if (e.kind == ZipTestEntry::Kind::Symlink)
                zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
        if (index < 0) {
            zip_discard(za);
            return false;
        }
    }
    // The file is written here, so write errors show up only in this result.
    return zip_close(za) == 0;
}

}  // namespace testing_support
