/*
 * Finds, describes and opens real FTDI devices through libftdi. refresh takes a list and keeps its
 * context, which the description and serial number calls then read by index until the next
 * refresh. open works apart from that state: it builds a context and list of its own, so an opened
 * device is unaffected by later refreshes.
 */
#include "platform/d2xx/FtdiBackend.h"

#include "platform/d2xx/FtdiDevice.h"

#include <ftdi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace d2xx {

namespace {

// Latency timer in ms: the chip flushes a partial packet after this long, so a 10 ms pump sees fresh bytes.
constexpr unsigned char LatencyMs = 2;

// Accepts one to four hex digits, so the value always fits 16 bits; "6a" gives 6 * 16 + 10 = 106.
// out is written only on success.
bool parseHex16(std::string_view s, std::uint16_t& out) {
    if (s.empty() || s.size() > 4) return false;
    unsigned v = 0;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                               ? c - '0'
                                               : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    out = static_cast<std::uint16_t>(v);
    return true;
}

// Every device of libftdi's own id list (vendor and product 0) and of the extra ids, each once.
void findAll(ftdi_context* ctx, std::vector<ftdi_device_list*>& lists, std::vector<libusb_device*>& devices) {
    std::vector<UsbId> ids{UsbId{}};
    for (const UsbId& id : FtdiBackend::idsFromEnvironment())
        ids.push_back(id);
    for (const UsbId& id : ids) {
        ftdi_device_list* list = nullptr;
        // A search that fails for one id is skipped, so the others still contribute their devices.
        if (ftdi_usb_find_all(ctx, &list, id.vendor, id.product) < 0) {
            ftdi_list_free(&list);
            continue;
        }
        lists.push_back(list);
        // The device pointers are borrowed from these lists, which must stay allocated as long as
        // devices is used. A device matched by two ids appears in both lists but is added once.
        for (ftdi_device_list* e = list; e; e = e->next)
            if (std::find(devices.begin(), devices.end(), e->dev) == devices.end()) devices.push_back(e->dev);
    }
}

void freeLists(std::vector<ftdi_device_list*>& lists) {
    for (ftdi_device_list*& l : lists)
        ftdi_list_free(&l);
    lists.clear();
}

} // namespace

FtdiBackend::~FtdiBackend() {
    release();
}

// Goes from borrower to owner: the pointers, the lists that hold them, then the context. Nulling
// the context makes a second call harmless and the by-index calls answer false.
void FtdiBackend::release() {
    devices_.clear();
    freeLists(lists_);
    if (ctx_) ftdi_free(ctx_);
    ctx_ = nullptr;
}

std::vector<UsbId> FtdiBackend::parseIds(std::string_view text) {
    std::vector<UsbId> ids;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ',' || std::isspace(static_cast<unsigned char>(text[i]))))
            ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ',' && !std::isspace(static_cast<unsigned char>(text[j])))
            ++j;
        // Empty when only separators were left; it then has no colon and is skipped.
        const std::string_view entry = text.substr(i, j - i);
        const std::size_t colon = entry.find(':');
        UsbId id;
        // Both halves must parse. The pair 0:0 is refused because libftdi takes it as its own id
        // list, which findAll already searches.
        if (colon != std::string_view::npos && parseHex16(entry.substr(0, colon), id.vendor) &&
            parseHex16(entry.substr(colon + 1), id.product) && (id.vendor || id.product))
            ids.push_back(id);
        i = j;
    }
    return ids;
}

std::vector<UsbId> FtdiBackend::idsFromEnvironment() {
    const char* env = std::getenv("VENTRIX_FTDI_IDS");
    return env ? parseIds(env) : std::vector<UsbId>{};
}

std::uint32_t FtdiBackend::refresh() {
    release();
    ctx_ = ftdi_new();
    if (!ctx_) return 0;
    findAll(ctx_, lists_, devices_);
    return static_cast<std::uint32_t>(devices_.size());
}

bool FtdiBackend::description(std::uint32_t index, std::string& out) {
    if (!ctx_ || index >= devices_.size()) return false;
    // Zeroed, so the text is empty if nothing gets written. The null pointers with size 0 tell
    // libftdi to skip the other strings.
    char buf[256] = {};
    if (ftdi_usb_get_strings(ctx_, devices_[index], nullptr, 0, buf, sizeof buf, nullptr, 0) < 0)
        return false;
    out = buf;
    return true;
}

bool FtdiBackend::serialNumber(std::uint32_t index, std::string& out) {
    if (!ctx_ || index >= devices_.size()) return false;
    char buf[256] = {};
    if (ftdi_usb_get_strings(ctx_, devices_[index], nullptr, 0, nullptr, 0, buf, sizeof buf) < 0)
        return false;
    out = buf;
    return true;
}

std::unique_ptr<Device> FtdiBackend::open(std::string_view serial) {
    // On success this context passes to the FtdiDevice and is not freed here; each failure path
    // frees it.
    ftdi_context* ctx = ftdi_new();
    if (!ctx) return nullptr;
    std::vector<ftdi_device_list*> lists;
    std::vector<libusb_device*> devices;
    findAll(ctx, lists, devices);
    bool opened = false;
    for (libusb_device* dev : devices) {
        char buf[256] = {};
        // A device whose serial number cannot be read is passed over. The first match ends the
        // search even if it fails to open.
        if (ftdi_usb_get_strings(ctx, dev, nullptr, 0, nullptr, 0, buf, sizeof buf) < 0 || serial != buf)
            continue;
        opened = ftdi_usb_open_dev(ctx, dev) == 0;
        break;
    }
    // Only after the loop, since the devices belong to the lists. An open libusb handle keeps its
    // own reference, so the opened device survives this.
    freeLists(lists);
    // libftdi resets the chip on open: the line format is set here, the baud rate by the caller.
    if (!opened || ftdi_set_line_property(ctx, BITS_8, STOP_BIT_1, NONE) < 0 ||
        ftdi_setflowctrl(ctx, SIO_DISABLE_FLOW_CTRL) < 0 || ftdi_set_latency_timer(ctx, LatencyMs) < 0) {
        if (opened) ftdi_usb_close(ctx);
        ftdi_free(ctx);
        return nullptr;
    }
    return std::make_unique<FtdiDevice>(ctx);
}

} // namespace d2xx
