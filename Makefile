# The two commands of the README: `make run` and `make test`. Everything else is a helper for them.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: deps configure build run test test-asan bench samples format screenshot clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd examples/workspace && ../../$(BUILD)/app/tarsoq

# The plain build runs every test; the sanitizer build then runs the layers below the window
# (the file layer, the typed ini layer, the mission schema and mpk), where damaged input lands.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DMPMU_SANITIZE=ON \
	    -DMPMU_WITH_QT=OFF -DMPMU_WITH_BENCHMARKS=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks $(BUILD)

# Rebuilds the sample missions of examples/workspace through the editor's own Save.
samples: build
	@bash scripts/make-sample-missions $(BUILD)

screenshot: build
	@bash scripts/install-deps screenshot
	@bash scripts/screenshot $(BUILD)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
