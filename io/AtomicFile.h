// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>

#include "io/ByteSink.h"

namespace glint {

// Writes a file through a temporary file beside it and renames it over the target only when
// complete, so a failed write never destroys the previous file nor leaves half a file behind.
class AtomicFile : public ByteSink {
public:
    // Ends the name of every temporary file, so that one left by a killed process is recognised.
    static constexpr char TemporarySuffix[] = ".glintreel-partial";

    // Creates the temporary file; null and `error` set when the folder refuses it or the
    // target is a folder.
    static std::unique_ptr<AtomicFile> Create(const std::string& targetPath, std::string& error);
    ~AtomicFile() override;  // removes the temporary file unless committed

    void Write(const uint8_t* data, size_t size) override;
    std::string Error() const override { return error; }
    // Flushes, syncs and closes the temporary file and renames it over the target.
    // False (and the temporary file removed) on any failure, including earlier writes.
    bool Commit();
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
