#include "platform/ocr/page_ocr.h"

#include "platform/common/worker_pool.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <omp.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(lcOcr, "tandrel.ocr")

namespace tandrel::ocr {

namespace {

// A page drawn for reading stays below this many pixels (an A4 page at 300 dpi is 8.7 million);
// a larger page is drawn at a lower resolution.
constexpr double kMaxPixels = 24e6;
// A scan of at least this resolution is read at its own: Tesseract reads 10 pt type there as
// it does at 300 dpi, at half the cost and a quarter of the memory.
constexpr double kMinScanDpi = 150;
// Words Tesseract is less sure of than this (0..100) are noise, not text.
constexpr float kMinConfidence = 30.f;

// The OCR workers: as many as leave a core to the UI and the panels (one on two cores). Each
// Tesseract instance holds its models (about 100 MiB with two languages), so their number
// bounds the memory too.
QThreadPool *ocrPool()
{
    static QThreadPool *pool = makeProcessPool(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    return pool;
}

// Tesseract's OpenMP would start a team of threads for every line inside each instance, which
// then spin between lines: slower than one thread when several instances read at once, and it
// takes the UI's cores. One thread per instance (what OMP_THREAD_LIMIT=1 does, which only works
// before the process starts): no parallel region is active below level 0. libgomp keeps that
// setting per thread, so every thread that reads sets it for itself.
void oneThreadPerInstance()
{
    thread_local const bool once = [] {
        omp_set_max_active_levels(0);
        return true;
    }();
    (void)once;
}

// Below the UI's priority: the worker's nice level is raised once for its life (it cannot be
// lowered again without privileges, and an OCR worker does nothing else).
void lowerThisWorker()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    const auto tid = id_t(syscall(SYS_gettid));
    const int now = getpriority(PRIO_PROCESS, tid);
    if (now < 10)
        setpriority(PRIO_PROCESS, tid, 10);
}

bool cancelRequested(void *flag, int)
{
    const auto *cancel = static_cast<const std::atomic<bool> *>(flag);
    return cancel && cancel->load(std::memory_order_relaxed);
}

// This thread's Tesseract instance, for one set of languages.
tesseract::TessBaseAPI *instanceFor(const QString &languages)
{
    struct Instance
    {
        std::unique_ptr<tesseract::TessBaseAPI> api;
        QString languages;
        bool ready = false;
    };
    thread_local Instance instance;
    oneThreadPerInstance();
    if (instance.api && instance.languages == languages)
        return instance.ready ? instance.api.get() : nullptr;
    instance.api = std::make_unique<tesseract::TessBaseAPI>();
    instance.languages = languages;
    instance.ready =
        instance.api->Init(nullptr, languages.toUtf8().constData(), tesseract::OEM_LSTM_ONLY) == 0;
    if (!instance.ready) {
        qCWarning(lcOcr) << "Tesseract could not load the languages" << languages;
        return nullptr;
    }
    instance.api->SetVariable("debug_file", "/dev/null");
    instance.api->SetPageSegMode(tesseract::PSM_AUTO);
    return instance.api.get();
}

QString joinedLanguages(const QStringList &wanted)
{
    const QStringList installed = installedLanguages();
    QStringList use;
    for (const QString &language : wanted)
        if (installed.contains(language) && !use.contains(language))
            use.append(language);
    if (use.isEmpty())
        use.append(QStringLiteral("eng"));
    return use.join(QLatin1Char('+'));
}

// Nearly every pixel near white: nothing to read.
bool isBlank(const QImage &grey)
{
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 160)
                return false;
    }
    return true;
}

// A page being read now, for the other readers that want it meanwhile.
struct Reading
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::optional<QVector<pdf::PageWord>> words; // nothing when its reader was cancelled or failed
};

std::mutex &readingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// By cache key.
std::map<QByteArray, std::shared_ptr<Reading>> &readings()
{
    static std::map<QByteArray, std::shared_ptr<Reading>> map;
    return map;
}

// Hands what the reader got to those waiting, however it ends (read, cancelled, thrown).
struct Publish
{
    Publish(QByteArray key, std::shared_ptr<Reading> reading)
        : key(std::move(key)), reading(std::move(reading))
    {}
    Publish(const Publish &) = delete;
    Publish &operator=(const Publish &) = delete;
    ~Publish()
    {
        {
            std::lock_guard lock(readingsMutex());
            readings().erase(key);
        }
        {
            std::lock_guard lock(reading->mutex);
            reading->finished = true;
            reading->words = words;
        }
        reading->done.notify_all();
    }
    QByteArray key;
    std::shared_ptr<Reading> reading;
    std::optional<QVector<pdf::PageWord>> words;
};

} // namespace

QStringList installedLanguages()
{
    static const QStringList languages = [] {
        QStringList out;
        tesseract::TessBaseAPI api;
        // Loading English alone is enough to learn where the language files are.
        if (api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
            return out;
        std::vector<std::string> found;
        api.GetAvailableLanguagesAsVector(&found);
        for (const std::string &language : found)
            if (language != "osd")
                out.append(QString::fromStdString(language));
        return out;
    }();
    return languages;
}

QStringList languagesFor(const QString &interfaceLocale, const QStringList &extra)
{
    const QLocale locale(interfaceLocale);
    QString name;
    switch (locale.language()) {
    case QLocale::German:
        name = QStringLiteral("deu");
        break;
    case QLocale::Turkish:
        name = QStringLiteral("tur");
        break;
    default:
        break;
    }
    QStringList out;
    if (!name.isEmpty())
        out.append(name);
    for (const QString &language : extra)
        if (!language.isEmpty() && !out.contains(language) && language != QLatin1String("eng"))
            out.append(language);
    out.append(QStringLiteral("eng"));
    return out;
}

std::optional<QVector<pdf::PageWord>> readImageWords(const QImage &picture, int dpi,
                                                     const QStringList &languages,
                                                     const std::atomic<bool> *cancel)
{
    tesseract::TessBaseAPI *api = instanceFor(joinedLanguages(languages));
    if (!api)
        return QVector<pdf::PageWord>();
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    api->SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    api->SetSourceResolution(dpi);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = cancelRequested;
    monitor.cancel_this = const_cast<std::atomic<bool> *>(cancel);
    const int failed = api->Recognize(&monitor);
    if (cancel && cancel->load()) {
        api->Clear();
        return std::nullopt;
    }
    QVector<pdf::PageWord> words;
    if (failed == 0) {
        std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator());
        if (it) {
            do {
                const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
                if (!text || it->Confidence(tesseract::RIL_WORD) < kMinConfidence)
                    continue;
                const QString word = QString::fromUtf8(text.get()).trimmed();
                int left = 0, top = 0, right = 0, bottom = 0;
                if (word.isEmpty() ||
                    !it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                    continue;
                pdf::PageWord read{word, QRectF(QPointF(left, top), QPointF(right, bottom)), {}};
                read.fromImage = true;
                words.append(read);
            } while (it->Next(tesseract::RIL_WORD));
        }
    }
    api->Clear();
    return words;
}

PageOcr::PageOcr(pdf::PdfDocument &document, OcrOptions options)
    : document_(document), options_(std::move(options)),
      languages_(joinedLanguages(options_.languages)),
      cache_(options_.cacheFolder, options_.cacheBytes)
{}

QByteArray PageOcr::contentHash()
{
    QMutexLocker lock(&hashMutex_);
    if (hash_.isEmpty())
        hash_ = QCryptographicHash::hash(document_.bytes(), QCryptographicHash::Sha256);
    return hash_;
}

static int readingResolution(QSizeF size, int dpi)
{
    const double pixels = size.width() * size.height() * dpi * dpi / (72 * 72);
    return pixels > kMaxPixels ? std::max(1, int(dpi * std::sqrt(kMaxPixels / pixels))) : dpi;
}

ReadingPicture drawForReading(pdf::PdfDocument &document, int page, int dpi,
                              const std::atomic<bool> *cancel)
{
    const QSizeF size = document.pageSize(page);
    const auto contents = document.contentsList(page, cancel);
    if (!contents || (cancel && *cancel))
        return {};
    double scale = readingResolution(size, dpi) / 72.0;
    const double scan = contents->scanPixelsPerPoint(size.width() * size.height());
    if (scan * 72 >= kMinScanDpi && scan < scale)
        scale = scan;
    ReadingPicture out;
    out.pixelsPerPoint = scale;
    out.dpi = int(std::lround(scale * 72));
    QImage grey(std::max(1, int(std::ceil(size.width() * scale - 0.01))),
                std::max(1, int(std::ceil(size.height() * scale - 0.01))),
                QImage::Format_Grayscale8);
    grey.fill(255);
    if (!contents->render(grey, QTransform::fromScale(scale, scale), cancel))
        return {};
    out.grey = std::move(grey);
    return out;
}

std::optional<QVector<pdf::PageWord>> PageOcr::read(int page, const std::atomic<bool> *cancel,
                                                    pdf::PdfDocument *drawFrom)
{
    pdf::PdfDocument &source = drawFrom ? *drawFrom : document_;
    const QSizeF size = source.pageSize(page);
    if (size.isEmpty())
        return QVector<pdf::PageWord>();
    const int dpi = readingResolution(size, options_.dpi);
    // What the page draws decides its words: the same page in a copy with markups added or
    // saved over the file, or in another file, finds them again. A page whose contents cannot
    // be digested goes by the whole file and its number.
    QByteArray drawn;
    try {
        drawn = source.contentsDigest(page, cancel);
    } catch (const pdf::PdfError &) {
    }
    const QByteArray key = drawn.isEmpty() ? OcrCache::key(contentHash(), page, languages_, dpi)
                                           : OcrCache::key(drawn, -1, languages_, dpi);
    if (auto known = cache_.find(key))
        return known;

    // One reading per page at a time in the whole process: the comparison and a panel's scan
    // reading start on the same page, and the second waits for the first one's words.
    for (;;) {
        std::shared_ptr<Reading> reading;
        bool mine = false;
        {
            std::lock_guard lock(readingsMutex());
            std::shared_ptr<Reading> &slot = readings()[key];
            if (!slot) {
                slot = std::make_shared<Reading>();
                mine = true;
            }
            reading = slot;
        }
        if (mine) {
            Publish publish(key, reading);
            // Another reader may have kept it just now.
            publish.words = cache_.find(key);
            if (!publish.words)
                publish.words = readPicture(source, page, key, cancel);
            return publish.words;
        }
        {
            std::unique_lock lock(reading->mutex);
            while (!reading->finished) {
                if (cancel && cancel->load())
                    return std::nullopt;
                reading->done.wait_for(lock, std::chrono::milliseconds(20));
            }
            if (reading->words)
                return reading->words;
        }
        // Its reader was cancelled or failed: this one reads the page itself.
        if (cancel && cancel->load())
            return std::nullopt;
    }
}

std::optional<QVector<pdf::PageWord>> PageOcr::readPicture(pdf::PdfDocument &source, int page,
                                                           const QByteArray &key,
                                                           const std::atomic<bool> *cancel)
{
    const ReadingPicture picture = drawForReading(source, page, options_.dpi, cancel);
    const QImage &grey = picture.grey;
    if (grey.isNull())
        return std::nullopt;
    if (isBlank(grey)) {
        cache_.store(key, {});
        return QVector<pdf::PageWord>();
    }
    const double scale = picture.pixelsPerPoint;

    // Read on an OCR worker while this thread waits (a comparison's reading thread or a run on
    // the background pool, never an OCR worker, so the wait cannot close a circle). The wait ends
    // when the task is gone, run or dropped unrun (the pool is cleared when the application ends).
    std::optional<QVector<pdf::PageWord>> read;
    QSemaphore done;
    struct Release
    {
        explicit Release(QSemaphore *semaphore) : done(semaphore) {}
        Release(const Release &) = delete;
        Release &operator=(const Release &) = delete;
        ~Release() { done->release(); }
        QSemaphore *done;
    };
    auto release = std::make_shared<Release>(&done);
    ocrPool()->start([&read, &grey, dpi = picture.dpi, cancel, languages = languages_, release] {
        if (cancel && cancel->load())
            return;
        lowerThisWorker();
        read = readImageWords(grey, dpi, languages.split(QLatin1Char('+')), cancel);
    });
    release.reset();
    done.acquire();
    if (!read)
        return std::nullopt;
    for (pdf::PageWord &word : *read) {
        const QRectF &px = word.box;
        word.box =
            QRectF(px.left() / scale, px.top() / scale, px.width() / scale, px.height() / scale);
    }
    cache_.store(key, *read);
    return read;
}

} // namespace tandrel::ocr
