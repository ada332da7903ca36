// SPDX-License-Identifier: GPL-3.0-or-later
#include <netcdf.h>

#include "mapmaker/GshhgArrays.h"

namespace glint {
namespace {

// Reads arrays by name from a netCDF file through the libnetcdf C interface, behind the
// GshhgArrays interface. The constructor opens the file read-only and the destructor closes it, so
// the handle lives as long as the object. Reads look a variable up by its name and pass each
// library status through one check, which turns an error into a GshhgReadError that names the file
// and the variable.
class NetCdfArrays : public GshhgArrays {
public:
    explicit NetCdfArrays(const std::string& filePath) : path(filePath) {
        // A throw here skips the destructor, so nc_close sees only an id that nc_open filled in.
        if (const int status = nc_open(path.c_str(), NC_NOWRITE, &id); status != NC_NOERR) {
            throw GshhgReadError("Cannot read the map data file " + path + ": " +
                                 nc_strerror(status));
        }
    }
    ~NetCdfArrays() override { nc_close(id); }
    // A copy would hold the same id and close the file a second time.
    NetCdfArrays(const NetCdfArrays&) = delete;
    NetCdfArrays& operator=(const NetCdfArrays&) = delete;

    const std::string& Path() const override { return path; }

    size_t Length(const char* name) override {
        const int variable = Variable(name);
        int dimensions = 0;
        Check(nc_inq_varndims(id, variable, &dimensions), name);
        // A scalar has no dimension to ask about and counts as one value, so Ints(name, 0,
        // Length(name)) works for it too.
        if (dimensions == 0) {
            return 1;
        }
        int dimension = 0;
        Check(nc_inq_vardimid(id, variable, &dimension), name);
        size_t length = 0;
        Check(nc_inq_dimlen(id, dimension, &length), name);
        return length;
    }

    std::vector<int32_t> Ints(const char* name, size_t start, size_t count) override {
        std::vector<int32_t> values(count);
        // A count of zero gives an empty vector without looking the name up.
        if (count > 0) {
            const int variable = Variable(name);
            int dimensions = 0;
            Check(nc_inq_varndims(id, variable, &dimensions), name);
            // A scalar is read whole; an array by its range.
            Check(dimensions == 0 && start == 0 && count == 1
                      ? nc_get_var_int(id, variable, values.data())
                      : nc_get_vara_int(id, variable, &start, &count, values.data()),
                  name);
        }
        return values;
    }

    std::vector<int16_t> Shorts(const char* name, size_t start, size_t count) override {
        std::vector<int16_t> values(count);
        if (count > 0) {
            // The library converts the stored type to 16 bits and reports a value that does not
            // fit as an error.
            Check(nc_get_vara_short(id, Variable(name), &start, &count, values.data()), name);
        }
        return values;
    }

private:
    int Variable(const char* name) {
        int variable = 0;
        Check(nc_inq_varid(id, name, &variable), name);
        return variable;
    }
    void Check(int status, const char* name) const {
        if (status != NC_NOERR) {
            throw GshhgReadError("The map data file " + path + " has no readable " + name + ": " +
                                 nc_strerror(status));
        }
    }

    std::string path;
    int id = -1;
};

}  // namespace

std::unique_ptr<GshhgArrays> OpenNetCdfArrays(const std::string& path) {
    return std::make_unique<NetCdfArrays>(path);
}

}  // namespace glint
