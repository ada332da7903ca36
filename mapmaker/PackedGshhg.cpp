// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/PackedGshhg.h"

#include <array>
#include <climits>
#include <cstring>
#include <map>

#include "io/InputFile.h"
#include "io/LittleEndian.h"
#include "io/WholeFile.h"

namespace glint {
namespace {

// File layout, integers least significant byte first:
//   Signature   8 bytes "GLGSHHG1"
//   Count       4 bytes, the number of arrays
//   per array:  name length (1 byte), name, value size (1 byte: 2 or 4), value count (4 bytes)
//   the values of every array in the same order, signed.
constexpr std::array<char, 8> Signature = {'G', 'L', 'G', 'S', 'H', 'H', 'G', '1'};
constexpr size_t CountSize = 4;
// The reader refuses a larger count before it loops, so a damaged count field cannot make it read
// entries without end. The writer lists 10 arrays: 8 common ones and 2 for the kind of file.
constexpr uint32_t MaxArrays = 64;

// An array to be written. The value size also picks the call that fetches it: Ints for 4, Shorts
// for 2.
struct PackedArray {
    const char* name;
    uint8_t valueSize;
};

// The sizes here decide how the arrays can be read back: Find refuses a call whose number type has
// another size, so changing a 2 to a 4 means changing Shorts to Ints wherever that array is read.
constexpr std::array<PackedArray, 8> CommonArrays = {{
    {"Bin_size_in_minutes", 4},
    {"N_bins_in_360_longitude_range", 4},
    {"N_bins_in_180_degree_latitude_range", 4},
    {"Id_of_first_segment_in_a_bin", 4},
    {"N_segments_in_a_bin", 2},
    {"Id_of_first_point_in_a_segment", 4},
    {"Relative_longitude_from_SW_corner_of_bin", 2},
    {"Relative_latitude_from_SW_corner_of_bin", 2},
}};
constexpr std::array<PackedArray, 2> ShoreArrays = {{
    {"Embedded_node_levels_in_a_bin", 2},
    {"Embedded_npts_levels_exit_entry_for_a_segment", 4},
}};
constexpr std::array<PackedArray, 2> LineArrays = {{
    {"N_points_for_a_segment", 2},
    {"Hierarchial_level_of_a_segment", 2},
}};

// Where an array's values lie in the file. The length counts values, not bytes.
struct ArrayPlace {
    uint8_t valueSize = 0;
    size_t length = 0;
    long offset = 0;  // from the start of the file
};

// Serves arrays straight from the packed file. The constructor reads only the header and works out
// where each array starts; later reads seek there and load just the range asked for. They share
// one file position, so calls on the same object must not overlap.
class PackedArrays : public GshhgArrays {
public:
    explicit PackedArrays(const std::string& filePath)
        : path(filePath), file(OpenRegularFile(filePath)) {
        if (!file) {
            throw GshhgReadError("Cannot read the map data file " + path + ".");
        }
        ReadHeader();
    }

    const std::string& Path() const override { return path; }
    // Size 0 accepts an array of either value size.
    size_t Length(const char* name) override { return Find(name, 0).length; }

    std::vector<int32_t> Ints(const char* name, size_t start, size_t count) override {
        return Numbers<int32_t>(name, start, count);
    }

    std::vector<int16_t> Shorts(const char* name, size_t start, size_t count) override {
        return Numbers<int16_t>(name, start, count);
    }

private:
    // Signed little-endian numbers of one array.
    template <typename Number>
    std::vector<Number> Numbers(const char* name, size_t start, size_t count) {
        // The number type's size is also the value size the array must have: asking for Ints of a
        // 2-byte array throws rather than widening it.
        const std::vector<uint8_t> bytes = ReadValues(name, sizeof(Number), start, count);
        std::vector<Number> values(count);
        for (size_t i = 0; i < count; ++i) {
            // The cast gives the sign back: the bytes FF FF are 65535 unsigned and become -1 as an
            // int16_t.
            values[i] =
                static_cast<Number>(ReadLittleEndian(&bytes[i * sizeof(Number)], sizeof(Number)));
        }
        return values;
    }

    // The text continues a sentence that starts with the path, so it begins with a verb and brings
    // its own full stop.
    [[noreturn]] void Fail(const std::string& what) const {
        throw GshhgReadError("The map data file " + path + " " + what);
    }

    void ReadExactly(uint8_t* into, size_t count) {
        if (std::fread(into, 1, count, file.get()) != count) {
            Fail("is cut short.");
        }
    }

    // The size may be at most 4, the length of the buffer.
    uint32_t ReadNumber(size_t size) {
        std::array<uint8_t, 4> bytes{};
        ReadExactly(bytes.data(), size);
        return ReadLittleEndian(bytes.data(), size);
    }

    // Works in two passes, because the file stores no offsets: the first array starts where the
    // last header entry ends, which is known only once all entries are read.
    void ReadHeader() {
        std::array<char, Signature.size()> signature{};
        ReadExactly(reinterpret_cast<uint8_t*>(signature.data()), signature.size());
        if (signature != Signature) {
            Fail("is not packed shoreline data.");
        }
        const uint32_t count = ReadNumber(CountSize);
        if (count > MaxArrays) {
            Fail("lists more arrays than it can hold.");
        }
        std::vector<std::pair<std::string, ArrayPlace>> listed;
        for (uint32_t i = 0; i < count; ++i) {
            std::string name(ReadNumber(1), '\0');
            ReadExactly(reinterpret_cast<uint8_t*>(name.data()), name.size());
            ArrayPlace place;
            place.valueSize = static_cast<uint8_t>(ReadNumber(1));
            place.length = ReadNumber(4);
            if (place.valueSize != 2 && place.valueSize != 4) {
                Fail("has an array of values that are neither 2 nor 4 bytes.");
            }
            listed.emplace_back(std::move(name), place);
        }
        // Offsets stay within what fseek takes everywhere.
        unsigned long long offset = static_cast<unsigned long long>(std::ftell(file.get()));
        // Each array starts where the one before it ends. With a header of 100 bytes, 3 values of
        // 4 bytes and then 5 of 2 bytes, the offsets are 100 and 112 and the file must end at 122.
        for (auto& [name, place] : listed) {
            place.offset = static_cast<long>(offset);
            offset += static_cast<unsigned long long>(place.length) * place.valueSize;
            // Checked after every array, so that the next offset still fits the cast to long.
            if (offset > LONG_MAX) {
                Fail("is too large.");
            }
            // If a name is listed twice, the later array replaces the earlier one, though both
            // count towards the file size.
            arrays[name] = place;
        }
        // The file must end exactly after the last array, so a truncated one is refused on
        // opening, not at some later read.
        if (std::fseek(file.get(), 0, SEEK_END) != 0 ||
            static_cast<unsigned long long>(std::ftell(file.get())) != offset) {
            Fail("is cut short or has bytes after its arrays.");
        }
    }

    const ArrayPlace& Find(const char* name, uint8_t valueSize) const {
        const auto found = arrays.find(name);
        if (found == arrays.end() || (valueSize != 0 && found->second.valueSize != valueSize)) {
            Fail(std::string("has no readable ") + name + ".");
        }
        return found->second;
    }

    std::vector<uint8_t> ReadValues(const char* name, uint8_t valueSize, size_t start,
                                    size_t count) {
        const ArrayPlace& place = Find(name, valueSize);
        // Subtracting avoids a sum that could wrap. With 10 values, start 8 and count 3 fail
        // because only 2 remain; start 10 with count 0 passes.
        if (start > place.length || count > place.length - start) {
            Fail(std::string("has no values ") + std::to_string(start) + " to " +
                 std::to_string(start + count) + " of " + name + ".");
        }
        std::vector<uint8_t> bytes(count * valueSize);
        // The product fits a long, since the header check kept the end of every array within
        // LONG_MAX.
        if (std::fseek(file.get(), place.offset + static_cast<long>(start * valueSize), SEEK_SET) !=
            0) {
            Fail("cannot be read.");
        }
        ReadExactly(bytes.data(), bytes.size());
        return bytes;
    }

    std::string path;
    InputFile file;
    // The transparent comparison lets Find look up a C string without building a std::string.
    std::map<std::string, ArrayPlace, std::less<>> arrays;
};

}  // namespace

std::unique_ptr<GshhgArrays> OpenPackedGshhg(const std::string& path) {
    return std::make_unique<PackedArrays>(path);
}

Status WritePackedGshhg(GshhgArrays& from, bool shore, const std::string& path) {
    std::vector<PackedArray> arrays(CommonArrays.begin(), CommonArrays.end());
    if (shore) {
        arrays.insert(arrays.end(), ShoreArrays.begin(), ShoreArrays.end());
    } else {
        arrays.insert(arrays.end(), LineArrays.begin(), LineArrays.end());
    }
    std::vector<uint8_t> header(Signature.begin(), Signature.end());
    // Collected apart from the header, since every entry must come before the first value; one
    // pass over the arrays then fills both.
    std::vector<uint8_t> values;
    try {
        AppendLittleEndian(header, static_cast<uint32_t>(arrays.size()), CountSize);
        for (const PackedArray& array : arrays) {
            const size_t length = from.Length(array.name);
            header.push_back(static_cast<uint8_t>(std::strlen(array.name)));
            header.insert(header.end(), array.name, array.name + std::strlen(array.name));
            header.push_back(array.valueSize);
            AppendLittleEndian(header, static_cast<uint32_t>(length), 4);
            if (array.valueSize == 4) {
                for (const int32_t value : from.Ints(array.name, 0, length)) {
                    // The unsigned cast keeps the bit pattern, so -2 is stored as FE FF FF FF and
                    // reads back as -2.
                    AppendLittleEndian(values, static_cast<uint32_t>(value), 4);
                }
            } else {
                for (const int16_t value : from.Shorts(array.name, 0, length)) {
                    AppendLittleEndian(values, static_cast<uint16_t>(value), 2);
                }
            }
        }
    } catch (const GshhgReadError& error) {
        // Reader errors end here as a Status. Nothing has been written yet, so a file already at
        // the path stays as it was.
        return Failure(error.what());
    }
    header.insert(header.end(), values.begin(), values.end());
    return WriteWholeFile(path, header);
}

}  // namespace glint
