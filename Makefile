# The two commands of the README: `make run` and `make test`. Everything else is a helper for them.
BUILD      ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
# Our own builds treat warnings as errors; a plain `cmake` build (a packager's) does not.
WERROR     := -DMPMU_WERROR=ON

.PHONY: deps configure build run test test-asan bench samples format screenshot package clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds the editor alone and opens it on a copy of the samples in $(BUILD)/workspace (scripts/run-editor),
# so that a Save never changes the tracked files of examples/workspace.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tarsoq
	@bash scripts/run-editor $(abspath $(BUILD))

# The plain build runs every test; the sanitizer build then runs the layers below the window
# (the file layer, the typed ini layer, the mission schema and mpk), where damaged input lands; and
# valgrind's memcheck runs the plain build's test programs for reads of memory nothing wrote.
# Each stage prints a line, or a line per test program, and the whole output of what failed
# (scripts/run-tests); everything the stages printed is kept in $(BUILD)/test-logs/ and $(ASAN_BUILD)/test-logs/.
RUN_TESTS := python3 scripts/run-tests

test: configure
	@rm -rf $(BUILD)/test-logs $(ASAN_BUILD)/test-logs  # the closing count is over this run's stages alone
	@$(RUN_TESTS) stage $(BUILD) build cmake --build $(BUILD) -j $(JOBS)
	@$(RUN_TESTS) ctest $(BUILD) $(JOBS) "tests of the plain build"
	@$(MAKE) --no-print-directory test-asan
	@$(RUN_TESTS) stage $(BUILD) memcheck bash scripts/memcheck $(BUILD)
	@$(RUN_TESTS) total $(BUILD) $(ASAN_BUILD)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DMPMU_SANITIZE=ON $(WERROR) \
	    -DMPMU_WITH_QT=OFF -DMPMU_WITH_BENCHMARKS=OFF >/dev/null
	@$(RUN_TESTS) stage $(ASAN_BUILD) "sanitizer build" cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(RUN_TESTS) ctest $(ASAN_BUILD) $(JOBS) "tests of the sanitizer build"

bench: build
	@bash scripts/run-benchmarks $(BUILD)

# Rebuilds the sample missions of examples/workspace through the editor's own Save.
samples: build
	@bash scripts/make-sample-missions $(BUILD)

screenshot: build
	@bash scripts/install-deps screenshot
	@bash scripts/screenshot $(BUILD)

# The two Debian packages (mpk_<version>_<arch>.deb, the command-line tool without Qt, and
# tarsoq_<version>_<arch>.deb, the editor, in $(PACKAGE_BUILD)/), built as a packager builds: Release,
# installed under /usr, the tests and benchmarks left out. scripts/check-package builds them and tries them out.
# The compiler and linker flags are Debian's own for packages (dpkg-buildflags), with every hardening feature.
package:
	@bash scripts/install-deps package
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	    -DMPMU_BUILD_TESTS=OFF -DMPMU_WITH_BENCHMARKS=OFF \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD)
