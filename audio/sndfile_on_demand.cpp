// The few libsndfile functions the sound files use, loaded the first time one
// is called. Linked normally, libsndfile and the codec libraries it needs are
// loaded by every start of mz80tape and the application, whether a sound file
// is touched or not, and that loading costs more than listing a tape.
#include <dlfcn.h>
#include <sndfile.h>

#include <cerrno>

namespace {

struct Functions {
    decltype(&::sf_open) open = nullptr;
    decltype(&::sf_error) error = nullptr;
    decltype(&::sf_readf_float) readf_float = nullptr;
    decltype(&::sf_write_short) write_short = nullptr;
    decltype(&::sf_close) close = nullptr;

    bool loaded() const { return open && error && readf_float && write_short && close; }
};

template <typename F>
void find(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
}

const Functions& functions() {
    static const Functions f = [] {
        Functions loaded;
        void* library = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return loaded;
        find(library, "sf_open", loaded.open);
        find(library, "sf_error", loaded.error);
        find(library, "sf_readf_float", loaded.readf_float);
        find(library, "sf_write_short", loaded.write_short);
        find(library, "sf_close", loaded.close);
        return loaded;
    }();
    return f;
}

}  // namespace

// Without the library no file opens, and the reason is a system one: a
// needed shared library cannot be reached.
extern "C" SNDFILE* sf_open(const char* path, int mode, SF_INFO* info) {
    const Functions& f = functions();
    if (!f.loaded()) {
        errno = ELIBACC;
        return nullptr;
    }
    return f.open(path, mode, info);
}

extern "C" int sf_error(SNDFILE* file) {
    const Functions& f = functions();
    return f.loaded() ? f.error(file) : SF_ERR_SYSTEM;
}

extern "C" sf_count_t sf_readf_float(SNDFILE* file, float* frames, sf_count_t count) {
    return functions().readf_float(file, frames, count);
}

extern "C" sf_count_t sf_write_short(SNDFILE* file, const short* items, sf_count_t count) {
    return functions().write_short(file, items, count);
}

extern "C" int sf_close(SNDFILE* file) { return functions().close(file); }
