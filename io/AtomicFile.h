// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>

#include "io/ByteSink.h"
#include "io/Status.h"

namespace glint {

// Writes a file through a temporary file beside it and renames it over the target only when
// complete, so a failed write never destroys the previous file nor leaves half a file behind.
// A target that is a symbolic link is written through it: the file at the end of the links is
// replaced and the link stays. The replaced file's permissions and, where the system allows,
// its owner and group carry over.
class AtomicFile : public ByteSink {
public:
    // Ends the name of every temporary file, so that one left by a killed process is recognised.
    static constexpr char TemporarySuffix[] = ".glintreel-partial";

    // Removes temporary files of the same target that no live writer holds any more, then
    // creates and locks its own. Fails with the system's sentence when the folder refuses it or
    // the target is a folder.
    static Expected<std::unique_ptr<AtomicFile>> Create(const std::string& targetPath);
    ~AtomicFile() override;  // removes the temporary file unless committed

    void Write(const uint8_t* data, size_t size) override;
    [[nodiscard]] Status WriteStatus() const override {
        return error.empty() ? Status() : Failure(error);
    }
    // Flushes and syncs the temporary file, renames it over the target and closes it.
    // Fails (and removes the temporary file) on any failure, including earlier writes, with
    // the system's sentence for the first, or an empty one when the file was given up.
    Status Commit();
    // The hidden file in the target's folder that receives the bytes until Commit.
    const std::string& TemporaryPath() const { return temporaryPath; }

private:
    AtomicFile(std::string target, std::string temporary, std::FILE* stream);
    void Abandon();

    std::string targetPath;
    std::string temporaryPath;
    std::FILE* stream;
    std::string error;
    bool committed = false;
};

}  // namespace glint
