// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace glint {

// A binned data file cannot be read; the text names the file and what is wrong.
class GshhgReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The named arrays of a binned shoreline, river or border file, whatever form it is kept in:
// the netCDF files of the Debian packages, or the packed form that the Windows programs carry.
// Every failure throws a GshhgReadError.
class GshhgArrays {
public:
    virtual ~GshhgArrays() = default;
    virtual const std::string& Path() const = 0;
    // The number of values of an array; 1 for a scalar.
    virtual size_t Length(const char* name) = 0;
    virtual std::vector<int32_t> Ints(const char* name, size_t start, size_t count) = 0;
    virtual std::vector<int16_t> Shorts(const char* name, size_t start, size_t count) = 0;
    int32_t Scalar(const char* name) { return Ints(name, 0, 1).at(0); }
};

// Opens `path` by its name: a ".nc" file as netCDF, any other as the packed form.
std::unique_ptr<GshhgArrays> OpenGshhgArrays(const std::string& path);

// Opens a netCDF file; a build without libnetcdf throws a sentence that says so.
std::unique_ptr<GshhgArrays> OpenNetCdfArrays(const std::string& path);

}  // namespace glint
