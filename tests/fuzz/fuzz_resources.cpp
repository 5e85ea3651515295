// Bytes as a data file: the resource reader's listing and every resource it
// hands out, then the picture library's tree and lookups.
#include "FuzzKit.h"
#include "ui/PictureLimits.h"
#include "ui/ResourceModule.h"
#include "ui/frmResViewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::Init();
    const QByteArray bytes = fuzzkit::Bytes(data, size);

    ResourceModule m;
    m.openData(bytes);
    qint64 listed = 0;
    std::vector<std::vector<ResName>> names;
    for (size_t t = 0; t < m.types().size(); ++t) {
        names.push_back(m.names(t));
        for (const ResName& n : names.back()) {
            ++listed;
            if (auto d = m.data(m.types()[t].name, n)) {
                // A resource is a piece of the module, never more.
                FUZZ_CHECK(d->size() > 0 && d->size() <= bytes.size());
                FUZZ_CHECK(bytes.contains(*d));
            }
        }
    }
    // The directory's size bounds what it can list.
    FUZZ_CHECK(listed <= qint64(size) / 8);
    FUZZ_CHECK(m.types().size() <= size / 8);

    // The same bytes list the same way again.
    ResourceModule again;
    again.openData(bytes);
    FUZZ_CHECK(again.types().size() == m.types().size());
    for (size_t t = 0; t < again.types().size(); ++t)
        FUZZ_CHECK(again.names(t) == names[t]);

    frmResViewer::LoadData(bytes);
    for (int id : {-1, 0, 5, 101, 110, 111, 201, 250, 251, 307, 399, 400, 450, 499, 500}) {
        const QImage img = frmResViewer::getPic(qint16(id));
        if (!img.isNull())
            FUZZ_CHECK(qint64(img.sizeInBytes()) <= qint64(pictures::AllocationLimitMiB) * 1024 * 1024);
        if (id >= 500)
            FUZZ_CHECK(img.isNull());
    }
    return 0;
}
