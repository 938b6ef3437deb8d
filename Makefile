# make run     - install what building and running need, build, start Zorvex
# make test    - that plus what the suite needs, build, run the whole suite headless
# make bench   - that plus Google Benchmark, build, run the benchmarks
# make package - that plus debhelper and lintian, build the Debian package into
#                $(BUILD)/ and check it with lintian
BUILD ?= build
JOBS ?= $(shell nproc)
# Which packages scripts/install-deps installs; each goal asks for its own.
DEPS ?= run

.PHONY: all deps configure build run test bench package clean

all: build

run: DEPS = run
test: DEPS = test
bench: DEPS = bench

deps:
	@./scripts/install-deps $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/app/zorvex

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	./scripts/run-benchmarks $(BUILD)

clean:
	rm -rf $(BUILD)
